/*
 * Parents a small event filter to the memo, so it lives and dies with the memo, and selects all of
 * the memo's text whenever the focus arrives by Tab, Shift+Tab or a shortcut.
 */
#include "ui/uTabSelect.h"

#include <QFocusEvent>
#include <QPlainTextEdit>

namespace {

class TKeyboardFocusSelect : public QObject
{
public:
    explicit TKeyboardFocusSelect(QPlainTextEdit *memo)
        : QObject(memo)
        , FMemo(memo)
    {
        memo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == FMemo && event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
            if (reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason ||
                reason == Qt::ShortcutFocusReason)
                FMemo->selectAll();
        }
        // The event is never swallowed, so the memo still handles the focus itself.
        return QObject::eventFilter(watched, event);
    }

private:
    QPlainTextEdit *FMemo;
};

} // namespace

void SelectAllOnKeyboardFocus(QPlainTextEdit *memo)
{
    // The memo owns the new filter; calling this again on the same memo adds a second filter.
    new TKeyboardFocusSelect(memo);
}
