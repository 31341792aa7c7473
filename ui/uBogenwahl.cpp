/*
 * Offers the card sheets for one card type in a combo box and reports the one the user settles on.
 * ShowSheets rebuilds the entries, each carrying its catalogue index as item data, with two
 * negative markers for a document sheet the catalogue lacks and for "Eigener Bogen…".
 * cbBogenActivated turns an activation into a choice, a hint or the custom-sheet dialog, whose
 * saved sheet is chosen in turn. FKartentyp and FCurrent keep what was last shown, so a language
 * switch, a focus loss or a deletion rebuilds the same state.
 */
#include "ui/uBogenwahl.h"

#include "locale/ulocalize.h"
#include "ui/uBogenDialog.h"

#include <QAbstractItemView>
#include <QKeyEvent>
#include <QLabel>
#include <QScopedValueRollback>
#include <QVBoxLayout>

namespace {

// Item data beside the catalogue's indexes.
constexpr int OwnSheetItem = -2;
// Negative, so neither marker can clash with a catalogue index, which starts at 0.
constexpr int DocumentSheetItem = -1;

// Unnamed, or with an empty name, only the description shows; a sheet named "Muster" reads "Muster
// – " followed by its description.
QString EntryText(const TBogenlayout &sheet, bool named)
{
    const QString description = SheetDescription(sheet);
    return named && !sheet.Name.isEmpty() ? sheet.Name + QStringLiteral(" – ") + description : description;
}

} // namespace

void TStepComboBox::keyPressEvent(QKeyEvent *event)
{
    // Any activated signal the base class emits while handling the key sees Stepping() true; the
    // rollback clears the flag again on return.
    const QScopedValueRollback stepping(FStepping, true);
    QComboBox::keyPressEvent(event);
    // A closed list leaves Enter to the window; here it confirms the entry.
    if (!event->isAccepted() && (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) &&
        event->modifiers() == Qt::NoModifier && currentIndex() >= 0) {
        event->accept();
        // Cleared before the emit, so the handler treats Enter as a pick and opens the dialog on
        // "Eigener Bogen…".
        FStepping = false;
        emit activated(currentIndex());
    }
}

void TStepComboBox::wheelEvent(QWheelEvent *event)
{
    const QScopedValueRollback stepping(FStepping, true);
    QComboBox::wheelEvent(event);
}

TBogenwahl::TBogenwahl(QWidget *parent)
    : QGroupBox(QStringLiteral("Kartenb&ogen"), parent)
{
    setObjectName(QStringLiteral("gbBogen"));
    RegisterSheetTexts();
    RegisterDefaultText(QStringLiteral("ID_EIGENERBOGEN"), QString::fromUtf8("Eigener Bogen…"));
    RegisterDefaultText(QStringLiteral("ID_EIGENERBOGENTASTE"),
                        QString::fromUtf8("Die Eingabetaste öffnet den Dialog für einen eigenen Bogen."));
    cbBogen = new TStepComboBox(this);
    cbBogen->setObjectName(QStringLiteral("cbBogen"));
    cbBogen->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lblBogen = new QLabel(this);
    lblBogen->setObjectName(QStringLiteral("lblBogen"));
    lblBogen->setWordWrap(true);
    auto *column = new QVBoxLayout(this);
    column->addWidget(cbBogen);
    column->addWidget(lblBogen);
    connect(cbBogen, &QComboBox::activated, this, [this](int index) { cbBogenActivated(index); });
    cbBogen->installEventFilter(this);
    ShowSheets(FKartentyp, FCurrent);
}

TBogenwahl::~TBogenwahl() = default;

void TBogenwahl::ShowSheets(int kartentyp, const TBogenlayout &current)
{
    FKartentyp = kartentyp;
    FCurrent = current;
    // Without the blocker, clearing and refilling would emit index-change signals for entries the
    // user never chose.
    const QSignalBlocker quiet(cbBogen);
    cbBogen->clear();
    if (FKatalog.IndexOf(current, kartentyp) < 0)
        cbBogen->addItem(EntryText(current, true), DocumentSheetItem);
    const QList<TBogenEintrag> &sheets = FKatalog.Sheets();
    for (qsizetype i = 0; i < sheets.size(); ++i)
        if (sheets.at(i).Kartentyp == kartentyp)
            cbBogen->addItem(EntryText(sheets.at(i).Bogen, sheets.at(i).Eigener), int(i));
    cbBogen->addItem(GetDefaultText(QStringLiteral("ID_EIGENERBOGEN")), OwnSheetItem);
    const int index = FKatalog.IndexOf(current, kartentyp);
    // Example: catalogue sheets 0 and 2 hold the type and the current one is 2, giving rows with
    // data 0, 2 and the own-sheet marker; findData(2) selects row 1. A failed lookup falls back to
    // the first row.
    cbBogen->setCurrentIndex(std::max(0, cbBogen->findData(index < 0 ? DocumentSheetItem : index)));
    // The entry may be wider than the page.
    cbBogen->setToolTip(cbBogen->currentText());
    lblBogen->setText(SheetDetails(current));
    emit BogenGezeigt(kartentyp, current);
}

void TBogenwahl::TextsChanged()
{
    ShowSheets(FKartentyp, FCurrent);
}

void TBogenwahl::cbBogenActivated(int index)
{
    // DocumentSheetItem passes every branch: the sheet already in use is no change.
    const int item = cbBogen->itemData(index).toInt();
    if (item == OwnSheetItem && cbBogen->Stepping())
        lblBogen->setText(GetDefaultText(QStringLiteral("ID_EIGENERBOGENTASTE")));
    else if (item == OwnSheetItem)
        OpenDialog();
    else if (item >= 0 && FKatalog.Sheets().at(item).Bogen != FCurrent) // the sheet in use is no change
        Choose(FKatalog.Sheets().at(item).Bogen);
}

bool TBogenwahl::eventFilter(QObject *watched, QEvent *event)
{
    // Left on "Eigener Bogen…" without opening it, the choice shows the
    // sheet in use again.
    if (watched == cbBogen && event->type() == QEvent::FocusOut &&
        cbBogen->currentData().toInt() == OwnSheetItem && !cbBogen->view()->isVisible())
        ShowSheets(FKartentyp, FCurrent);
    return QGroupBox::eventFilter(watched, event);
}

void TBogenwahl::Choose(const TBogenlayout &sheet)
{
    ShowSheets(FKartentyp, sheet);
    emit BogenGewaehlt(sheet);
}

void TBogenwahl::OpenDialog()
{
    // The dialog starts from the sheet in use; until it closes, the choice
    // shows that sheet again.
    ShowSheets(FKartentyp, FCurrent);
    // Only a custom sheet's name is carried into the dialog; a catalogue sheet starts unnamed.
    const bool custom = FKatalog.IndexOfCustom(FCurrent.Name) >= 0;
    TBogenlayout start = FCurrent;
    if (!custom)
        start.Name.clear();
    QStringList names;
    for (const TBogenEintrag &entry : FKatalog.Sheets())
        if (entry.Eigener)
            names.append(entry.Bogen.Name);
    FDialog = new TBogenDialog(start, names, window());
    // With deletion on close, the destroyed connection below is what clears FDialog, so Dialog()
    // returns null once the dialog is gone.
    FDialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(FDialog, &QDialog::accepted, this, [this] {
        TBogenEintrag entry;
        entry.Bogen = FDialog->Bogen();
        entry.Kartentyp = FKartentyp;
        FKatalog.SaveCustom(entry);
        Choose(entry.Bogen);
    });
    connect(FDialog, &TBogenDialog::Loeschen, this, [this](const QString &name) {
        FKatalog.RemoveCustom(name);
        ShowSheets(FKartentyp, FCurrent);
    });
    connect(FDialog, &QObject::destroyed, this, [this] { FDialog = nullptr; });
    // open() returns at once; the dialog's results arrive only through the connections above.
    FDialog->open();
}
