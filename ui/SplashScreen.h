#pragma once

#include <QPointer>
#include <QWidget>
#include <optional>

class QTimer;

// The splash picture: the maker's logo, the application's name, its version line and the byline,
// scaled down to fit small windows and never beyond its design size of 360 by 340 points.
class SplashScreenView : public QWidget {
    Q_OBJECT
  public:
    SplashScreenView(const QString& appName, const std::optional<QString>& locale,
                     QWidget* parent = nullptr);
    // min(width / 360, height / 340, 1), never below 0.
    static double scaleFor(const QSizeF& size);
    QString versionLine() const { return versionLine_; }
    QString byline() const { return byline_; }

  signals:
    void clicked();
    // Once, when the splash is first drawn on screen.
    void firstPainted();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

  private:
    QString appName_;
    QString versionLine_;
    QString byline_;
    bool painted_ = false;
};

// Shows the splash over a window once after installation and once after every update: the first
// window of the process to come on screen claims it, it covers the whole window (menus and
// toolbar too) and takes all its input, stays for 1.2 seconds from when it is first on screen
// and then fades out; a click or Space, Return or Escape dismisses it at once. The version is
// recorded when the splash appears.
namespace SplashScreen {

// Covers the window of content with the splash when it is due and no other window has claimed
// it. Returns the overlay, or null when nothing is shown.
SplashScreenView* apply(QWidget* content, const QString& appName,
                        const std::optional<QString>& locale);
// Whether a splash covers content now.
bool isShowing(const QWidget* content);
// Forgets the process-wide due and claimed flags (tests).
void resetForTesting();

} // namespace SplashScreen
