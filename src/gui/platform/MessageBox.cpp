/*
 * Shows modal Qt message boxes built from the program's own icon, button and answer enums. When a
 * test has set a responder, it returns the responder's answer without any box. The application
 * title is kept in a function-local static, falling back to Qt's display name while empty.
 */
#include "platform/MessageBox.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

namespace {

MessageBox::Responder &responder()
{
    static MessageBox::Responder r;
    return r;
}

QString &titleOfTheApplication()
{
    static QString title;
    return title;
}

QMessageBox::Icon toQt(MessageBox::Icon icon)
{
    switch (icon) {
    case MessageBox::Icon::Information:
        return QMessageBox::Information;
    case MessageBox::Icon::warning:
        return QMessageBox::Warning;
    case MessageBox::Icon::Error:
        return QMessageBox::Critical;
    case MessageBox::Icon::Question:
        return QMessageBox::Question;
    case MessageBox::Icon::None:
        break;
    }
    return QMessageBox::NoIcon;
}

} // namespace

namespace MessageBox {

Answer show(QWidget *parent, const QString &text, Icon icon, Buttons buttons, const QString &title,
            const QPoint *position, Answer defaultButton)
{
    // With a responder set, no box is built and no modal loop runs.
    if (responder())
        return responder()(text);
    QMessageBox box(toQt(icon), title.isEmpty() ? applicationTitle() : title, text, QMessageBox::NoButton, parent);
    box.setWindowFlag(Qt::WindowStaysOnTopHint, true);
    if (buttons == Buttons::Ok) {
        box.setStandardButtons(QMessageBox::Ok);
    } else {
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
        // Any default other than No or Cancel, Ok included, makes Yes the default button.
        box.setDefaultButton(defaultButton == Answer::No       ? QMessageBox::No
                             : defaultButton == Answer::Cancel ? QMessageBox::Cancel
                                                               : QMessageBox::Yes);
    }
    if (position)
        box.move(*position);
    // exec returns the standard button's code, and any code not listed here becomes Cancel.
    switch (box.exec()) {
    case QMessageBox::Ok:
        return Answer::Ok;
    case QMessageBox::Yes:
        return Answer::Yes;
    case QMessageBox::No:
        return Answer::No;
    default:
        return Answer::Cancel;
    }
}

void setApplicationTitle(const QString &title)
{
    titleOfTheApplication() = title;
}

QString applicationTitle()
{
    const QString &title = titleOfTheApplication();
    // An empty stored title falls back to Qt's display name, which covers boxes shown before
    // setApplicationTitle runs.
    return title.isEmpty() ? QApplication::applicationDisplayName() : title;
}

void setResponder(Responder r)
{
    responder() = std::move(r);
}

} // namespace MessageBox
