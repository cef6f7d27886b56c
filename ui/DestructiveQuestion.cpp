#include "ui/DestructiveQuestion.h"

#include <QMessageBox>
#include <QPushButton>

namespace DestructiveQuestion {

QMessageBox* ask(QWidget* parent, const QString& name, const Texts& texts,
                 std::function<void()> confirmed) {
    auto* box = new QMessageBox(parent);
    box->setObjectName(name + QStringLiteral("Question"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::WindowModal);
    box->setIcon(QMessageBox::Warning);
    box->setTextFormat(Qt::PlainText);
    QPushButton* confirm = box->addButton(QString(), QMessageBox::DestructiveRole);
    confirm->setObjectName(name + QStringLiteral("Confirm"));
    QPushButton* cancel = box->addButton(QString(), QMessageBox::RejectRole);
    cancel->setObjectName(name + QStringLiteral("Cancel"));
    box->setDefaultButton(cancel);
    box->setEscapeButton(cancel);
    QObject::connect(box, &QMessageBox::buttonClicked, box,
                     [confirm, confirmed = std::move(confirmed)](QAbstractButton* button) {
                         if (button == confirm && confirmed)
                             confirmed();
                     });
    label(box, texts);
    box->open();
    return box;
}

void label(QMessageBox* question, const Texts& texts) {
    question->setWindowTitle(texts.title);
    question->setText(texts.title);
    question->setInformativeText(texts.message);
    const QList<QAbstractButton*> buttons = question->buttons();
    for (QAbstractButton* button : buttons) {
        if (question->buttonRole(button) == QMessageBox::DestructiveRole)
            button->setText(texts.confirm);
        else
            button->setText(texts.cancel);
    }
}

} // namespace DestructiveQuestion
