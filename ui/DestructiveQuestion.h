#pragma once

#include <QString>
#include <functional>

class QMessageBox;
class QWidget;

// The question asked before something that cannot be undone (emptying a list, deleting files):
// window-modal, a warning, the destructive answer and Cancel, with Cancel the answer to Return
// and Escape, so that a slip of the keyboard destroys nothing.
namespace DestructiveQuestion {

struct Texts {
    QString title; // also the window's title
    QString message;
    QString confirm;
    QString cancel;
};

// Shows the question at once and returns it; only the destructive answer runs `confirmed`. The
// box is named `name` + "Question", its buttons `name` + "Confirm" and `name` + "Cancel".
QMessageBox* ask(QWidget* parent, const QString& name, const Texts& texts,
                 std::function<void()> confirmed);
// Relabels an open question (after a language switch).
void label(QMessageBox* question, const Texts& texts);

} // namespace DestructiveQuestion
