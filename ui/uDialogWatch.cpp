/*
 * Reports changes to the program's top-level dialogs. An application-wide event filter emits
 * Changed when a dialog window is shown, hidden, moved or resized, and Frames lists the frame
 * rectangles of the visible ones.
 */
#include "ui/uDialogWatch.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>

namespace {

bool IsDialogWindow(const QObject *object)
{
    const auto *dialog = qobject_cast<const QDialog *>(object);
    return dialog && dialog->isWindow();
}

} // namespace

TDialogWatch::TDialogWatch(QObject *parent)
    : QObject(parent)
{
    // Installed on the application object, so it sees the events of every object in the program;
    // an application must already exist.
    QCoreApplication::instance()->installEventFilter(this);
}

QList<QRect> TDialogWatch::Frames()
{
    QList<QRect> frames;
    for (const QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible() && IsDialogWindow(window))
            frames << window->frameGeometry();
    return frames;
}

bool TDialogWatch::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
        if (IsDialogWindow(watched))
            emit Changed();
        break;
    default:
        break;
    }
    // Every event passes on unchanged; watching never consumes one.
    return QObject::eventFilter(watched, event);
}
