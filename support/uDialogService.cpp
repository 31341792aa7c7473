/*
 * Implements the dialog service with Qt widgets and keeps one process-wide pointer to the service
 * in use. Dialogs() returns that pointer, which starts at a function-local TWidgetDialogs;
 * TDialogServiceOverride replaces it and restores the previous one on destruction. The widget
 * service builds each dialog on the stack, parents it to ParentWidget() and runs it modally with
 * exec(), then turns the outcome into a flag, a path or an index. The base-class defaults for
 * choosing, progress and opening files answer as if no user were present: -1, a progress that
 * never cancels, and false.
 */
#include "support/uDialogService.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QScrollBar>
#include <QUrl>

#include <algorithm>

namespace {

// Caps the list's minimum width at this many average character widths, so one very long item
// cannot widen the dialog past about a line of text.
constexpr int MaxListCharacters = 80;
// A job expected to end sooner than this shows no progress at all.
constexpr int ProgressDelayMs = 500;

// Folded to lower case without accents, so "muller" finds "Müller".
QString SearchForm(const QString &text)
{
    QString folded;
    // Decomposition form D splits an accented letter into its base letter and a non-spacing mark;
    // dropping the marks keeps the base, and case folding makes the match ignore case.
    for (const QChar c : text.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            folded += c.toCaseFolded();
    return folded;
}

// A list to pick from with a search field above it: typing keeps the items
// that hold every word typed, the arrow keys move through them and Enter
// picks the one marked, at first the first match.
class TChoiceDialog : public QDialog
{
public:
    // Row 0 is marked so Enter picks the first item before anything is typed. With an empty item
    // list no row becomes current, and Chosen still returns -1 if the dialog is accepted.
    TChoiceDialog(QWidget *parent, const QString &title, const QString &label, const QStringList &items)
        : QDialog(parent)
        , FSearch(new QLineEdit(this))
        , FList(new QListWidget(this))
        , FButtons(new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this))
    {
        setWindowTitle(title);
        auto *column = new QVBoxLayout(this);
        auto *caption = new QLabel(label, this);
        caption->setWordWrap(true);
        // A mnemonic in the caption, if it has one, moves the focus to the search field.
        caption->setBuddy(FSearch);
        column->addWidget(caption);
        FSearch->setClearButtonEnabled(true);
        FSearch->installEventFilter(this);
        column->addWidget(FSearch);
        FList->addItems(items);
        FList->setCurrentRow(0);
        // Wide enough to tell the items apart, up to a line of text.
        const int wanted =
            FList->sizeHintForColumn(0) + 2 * FList->frameWidth() + FList->verticalScrollBar()->sizeHint().width();
        // Example: items needing 300 pixels plus frame and scroll bar, with an average character
        // of 7 pixels, get that full width, since the cap is 7 * 80 = 560; only wider content is
        // cut to 560.
        FList->setMinimumWidth(std::min(wanted, FList->fontMetrics().averageCharWidth() * MaxListCharacters));
        column->addWidget(FList);
        column->addWidget(FButtons);
        connect(FSearch, &QLineEdit::textChanged, this, &TChoiceDialog::Filter);
        // OK stays enabled exactly while Chosen finds a visible marked row.
        connect(FList, &QListWidget::currentRowChanged, this, &TChoiceDialog::EnableOk);
        // Double-clicking an item or pressing Enter on it accepts the dialog.
        connect(FList, &QListWidget::itemActivated, this, &QDialog::accept);
        connect(FButtons, &QDialogButtonBox::accepted, this, &QDialog::accept);
        connect(FButtons, &QDialogButtonBox::rejected, this, &QDialog::reject);
        FSearch->setFocus();
    }

    // The index of the marked item; -1 when the search left none.
    int Chosen() const
    {
        const int row = FList->currentRow();
        // A current row that is hidden by the search counts as no choice.
        return row >= 0 && !FList->isRowHidden(row) ? row : -1;
    }

protected:
    // The arrow keys move through the list while the search keeps the focus.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == FSearch && event->type() == QEvent::KeyPress) {
            switch (static_cast<QKeyEvent *>(event)->key()) {
            case Qt::Key_Up:
            case Qt::Key_Down:
            case Qt::Key_PageUp:
            case Qt::Key_PageDown:
                // The list receives the same key event and moves its current row as if it had the
                // focus; returning true stops the line edit from handling the key too.
                QCoreApplication::sendEvent(FList, event);
                return true;
            default:
                break;
            }
        }
        return QDialog::eventFilter(watched, event);
    }

private:
    void Filter(const QString &text)
    {
        // Every space-separated word must occur somewhere in the folded item, in any order.
        // Example: "sch mu" keeps "Müller Schmidt". An empty search gives no words, all_of over
        // nothing is true, and every row shows again.
        const QStringList words = SearchForm(text).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        int first = -1;
        for (int row = 0; row < FList->count(); ++row) {
            const QString item = SearchForm(FList->item(row)->text());
            const bool match =
                std::all_of(words.begin(), words.end(), [&item](const QString &word) { return item.contains(word); });
            FList->setRowHidden(row, !match);
            if (match && first < 0)
                first = row;
        }
        // The first visible match becomes current; -1 clears the mark when nothing matches.
        FList->setCurrentRow(first);
        // Called directly because setCurrentRow emits no currentRowChanged when the row stays the
        // same, yet the row's visibility may have changed.
        EnableOk();
    }

    void EnableOk() { FButtons->button(QDialogButtonBox::Ok)->setEnabled(Chosen() >= 0); }

    QLineEdit *FSearch;
    QListWidget *FList;
    QDialogButtonBox *FButtons;
};

// Shown once the job promises to take longer than a moment, as the dialog
// estimates from the steps done; window-modal, so the window stays painted
// but takes no input while the job runs.
class TProgressDialog : public TProgress
{
public:
    // Auto-reset and auto-close are off, so reaching the last step neither rewinds nor hides the
    // dialog; it ends only when the object is destroyed.
    TProgressDialog(QWidget *parent, const QString &title, int steps) : FDialog(parent)
    {
        FDialog.setWindowTitle(title);
        FDialog.setWindowModality(Qt::WindowModal);
        FDialog.setMinimumDuration(ProgressDelayMs);
        FDialog.setAutoReset(false);
        FDialog.setAutoClose(false);
        FDialog.setRange(0, steps);
        FDialog.setValue(0);
    }

    bool Step(int done, const QString &label) override
    {
        FDialog.setLabelText(label);
        FDialog.setValue(done);
        // Once shown, the dialog handles events itself on every step; until
        // then the window would not even repaint.
        if (!FDialog.isVisible())
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        // Stays false for every later step once Cancel was pressed.
        return !FDialog.wasCanceled();
    }

private:
    QProgressDialog FDialog;
};

// The job goes on; nobody is there to cancel it.
class TUnwatchedProgress : public TProgress
{
public:
    bool Step(int, const QString &) override { return true; }
};

class TWidgetDialogs : public TDialogService
{
public:
    int MessageBox(TMsgDlgType type, const QString &caption, const QString &text, int buttons,
                   int defaultButton) override
    {
        // Confirmation, like any type not listed, gets the question icon.
        const QMessageBox::Icon icon = type == TMsgDlgType::Warning ? QMessageBox::Warning
            : type == TMsgDlgType::Error                            ? QMessageBox::Critical
            : type == TMsgDlgType::Information                      ? QMessageBox::Information
                                                                    : QMessageBox::Question;
        QMessageBox box(icon, caption, text, QMessageBox::NoButton, ParentWidget());
        // The table sets both the order in which buttons are added and how the pressed button maps
        // back to its flag.
        const std::pair<int, QMessageBox::StandardButton> map[] = {
            {mbYes, QMessageBox::Yes}, {mbNo, QMessageBox::No}, {mbOK, QMessageBox::Ok}, {mbCancel, QMessageBox::Cancel}};
        for (const auto &[flag, standard] : map) {
            if (buttons & flag) {
                QPushButton *b = box.addButton(standard);
                // Only a defaultButton equal to one of the added flags becomes the default; any
                // other value leaves the choice to QMessageBox.
                if (flag == defaultButton)
                    box.setDefaultButton(b);
            }
        }
        // Without any flags an OK button is added so the box can still be closed; pressing it maps
        // back to mbOK.
        if (buttons == 0)
            box.addButton(QMessageBox::Ok);
        box.exec();
        const auto pressed = box.standardButton(box.clickedButton());
        for (const auto &[flag, standard] : map) {
            if (standard == pressed)
                return flag;
        }
        // When the pressed button matches none of the table's buttons, the answer falls back to
        // Cancel, then No, then OK. Example: buttons mbYes | mbNo gives mbNo.
        return (buttons & mbCancel) ? mbCancel : (buttons & mbNo) ? mbNo : mbOK;
    }

    QString GetOpenFileName(const TFileDialogRequest &request) override
    {
        QFileDialog dialog(ParentWidget(), request.Title, request.InitialDir, request.Filter);
        dialog.setAcceptMode(QFileDialog::AcceptOpen);
        dialog.setFileMode(QFileDialog::ExistingFile);
        if (!request.FileName.isEmpty())
            dialog.selectFile(request.FileName);
        // Only an accepted dialog with a selection yields a path; ExistingFile mode allows just
        // one file, so the first is the only one.
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().front()
                                                                                        : QString();
    }

    QString GetSaveFileName(const TFileDialogRequest &request) override
    {
        QFileDialog dialog(ParentWidget(), request.Title, request.InitialDir, request.Filter);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        // Qt appends this suffix when the typed name has none.
        dialog.setDefaultSuffix(request.DefaultSuffix);
        // The option is the inverse of OverwritePrompt.
        dialog.setOption(QFileDialog::DontConfirmOverwrite, !request.OverwritePrompt);
        if (!request.FileName.isEmpty())
            dialog.selectFile(request.FileName);
        return dialog.exec() == QDialog::Accepted && !dialog.selectedFiles().isEmpty() ? dialog.selectedFiles().front()
                                                                                        : QString();
    }

    int ChooseItem(const QString &title, const QString &label, const QStringList &items) override
    {
        TChoiceDialog dialog(ParentWidget(), title, label, items);
        // Chosen can still be -1 after acceptance when the search left nothing marked.
        return dialog.exec() == QDialog::Accepted ? dialog.Chosen() : -1;
    }

    std::unique_ptr<TProgress> BeginProgress(QWidget *window, const QString &title, int steps) override
    {
        // A null window falls back to the service's parent, which may itself be null.
        return std::make_unique<TProgressDialog>(window ? window : ParentWidget(), title, steps);
    }

    // The result is whatever openUrl reports for the path turned into a file URL.
    bool OpenFile(const QString &path) override { return QDesktopServices::openUrl(QUrl::fromLocalFile(path)); }
};

// Returns the pointer by reference so the override can read and replace it; the function-local
// widget service is its first value.
TDialogService *&CurrentService()
{
    static TWidgetDialogs widgets;
    static TDialogService *current = &widgets;
    return current;
}

} // namespace

int TDialogService::ChooseItem(const QString &, const QString &, const QStringList &)
{
    return -1;
}

std::unique_ptr<TProgress> TDialogService::BeginProgress(QWidget *, const QString &, int)
{
    return std::make_unique<TUnwatchedProgress>();
}

bool TDialogService::OpenFile(const QString &)
{
    return false;
}

TDialogService &Dialogs()
{
    return *CurrentService();
}

// The service in use is saved before the new one is installed, so the destructor can restore it.
// Overrides therefore have to end in reverse order of creation.
TDialogServiceOverride::TDialogServiceOverride(TDialogService &service)
    : FPrevious(CurrentService())
{
    CurrentService() = &service;
}

TDialogServiceOverride::~TDialogServiceOverride()
{
    CurrentService() = FPrevious;
}
