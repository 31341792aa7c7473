#pragma once

#include <QList>
#include <QObject>
#include <QRect>

// Watches the program's dialog windows (message boxes, file dialogs and
// every other QDialog) and tells when one appears, moves, changes its size
// or goes.
class TDialogWatch : public QObject
{
    Q_OBJECT

public:
    explicit TDialogWatch(QObject *parent = nullptr);

    // The frames of the dialogs shown now.
    static QList<QRect> Frames();

signals:
    void Changed();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
