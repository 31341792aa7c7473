/*
 * Builds a font chooser that lists only outline families able to set a card's text, draws each row
 * with a small double-T mark, and previews the highlighted family in a flyout while the list is
 * open. OutlineFamilies filters the font database through the scalability checks, WritesText and
 * IsGenericAlias, then strips foundry suffixes, sorts the names and drops duplicates that differ
 * only in case. TFontComboBox keeps that list in FFontList plus at most one extra family in
 * FKeptFamily. ShowFont sets and clears FKeptFamily, AddKeptFamily inserts it at its sorted place,
 * and FontsChanged rebuilds the items when the font database changes while keeping the selection.
 * TComboBoxEx adds signals for the list opening and closing and a height that follows its font.
 */
#include "support/uFontCombo.h"

#include <QAbstractItemView>
#include <QEvent>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGuiApplication>
#include <QPainter>
#include <QRawFont>
#include <QRegularExpression>
#include <QSet>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

constexpr int FlyoutPadding = 20;  // added to the sample text's height
constexpr int FlyoutMargin = 25;   // added to the sample text's width
constexpr int SymbolWidth = 20;    // room left of the family name

// The double-T outline-font symbol: a "T" 8 pixels wide and 9 high at (x, y).
void DrawT(QPainter &painter, int x, int y)
{
    // Crossbar, short serifs at both ends with an inner pixel below each, a two-pixel stem seven
    // rows down, and a foot on row 8.
    painter.drawLine(x, y, x + 7, y);
    painter.drawLine(x, y, x, y + 2);
    painter.drawLine(x + 7, y, x + 7, y + 2);
    painter.drawPoint(x + 1, y + 1);
    painter.drawPoint(x + 6, y + 1);
    painter.drawLine(x + 3, y, x + 3, y + 7);
    painter.drawLine(x + 4, y, x + 4, y + 7);
    painter.drawLine(x + 1, y + 8, x + 6, y + 8);
}

class TFontItemDelegate : public QStyledItemDelegate
{
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    // Paints the whole row itself instead of through the style: background, the family name
    // shifted right by SymbolWidth, two overlapping T marks and a dotted focus frame.
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        const QPalette &palette = option.palette;
        const bool selected = option.state & QStyle::State_Selected;
        const bool enabled = option.state & QStyle::State_Enabled;
        painter->save();
        painter->fillRect(option.rect, selected ? palette.highlight() : palette.base());
        // An invalid index leaves only the filled background.
        if (!index.isValid()) {
            painter->restore();
            return;
        }
        const QColor text = !enabled ? palette.color(QPalette::Disabled, QPalette::Text)
                                     : (selected ? palette.highlightedText().color() : palette.text().color());
        painter->setPen(text);
        painter->setFont(option.font);
        painter->drawText(option.rect.adjusted(SymbolWidth, 0, 0, 0), Qt::AlignVCenter | Qt::TextSingleLine,
                          index.data(Qt::DisplayRole).toString());

        const QColor grey = palette.color(QPalette::Disabled, QPalette::Text);
        const int left = option.rect.left();
        // Centres a 13-pixel-high area in the row: the back T starts one row down, and the front T
        // starts four rows down and is 9 high, so it ends on row 12. Example: a 25-pixel row gives
        // top = rect.top + 6.
        const int top = option.rect.top() + (option.rect.height() - 13) / 2;
        // The back T takes the button colour and the front one black, so the two read as a
        // shadowed pair; both turn grey when the item is disabled.
        painter->setPen(enabled ? palette.button().color() : grey);
        DrawT(*painter, left + 3, top + 1);
        painter->setPen(enabled ? QColor(Qt::black) : grey);
        DrawT(*painter, left + 7, top + 4);
        if (option.state & QStyle::State_HasFocus) {
            painter->setPen(QPen(text, 1, Qt::DotLine));
            painter->drawRect(option.rect.adjusted(0, 0, -1, -1));
        }
        painter->restore();
    }
};

// Letters every language of the program writes, with digits and the at
// sign of an address.
const QString CardCharacters = QString::fromUtf8("AZaz09@äöüÄÖÜßéèêàçœñõčďěňřšťůžČŘŠŽľĺŕôőűŐŰ");

quint16 BigEndian16(const QByteArray &data, qsizetype at)
{
    // Reads a big-endian value; two bytes 0x01 0x2C give 300. A read past the end gives 0, so a
    // missing or short table reads as zeros.
    return at + 2 <= data.size() ? quint16(quint8(data[at]) << 8 | quint8(data[at + 1])) : 0;
}

// The scripts a font's OpenType layout tables (GSUB, GPOS) set, by tag:
// "latn", "cyrl", "math", "DFLT" ...; none for a font without them.
QSet<QByteArray> LayoutScripts(const QRawFont &font)
{
    QSet<QByteArray> scripts;
    for (const char *table : {"GSUB", "GPOS"}) {
        const QByteArray data = font.fontTable(table);
        // In a GSUB or GPOS header, offset 4 holds the script list's offset, and 0 means no list.
        // The list begins with a 16-bit count followed by six-byte records, each opening with its
        // four-byte script tag.
        const quint16 list = BigEndian16(data, 4);
        const quint16 count = list ? BigEndian16(data, list) : 0;
        // The loop stops at a record that would run past the table, so a truncated table yields
        // fewer tags. Example: a list at offset 10 puts record 0's tag at bytes 12 to 15, and the
        // record ends at 18.
        for (int i = 0; i < count && list + 2 + 6 * (i + 1) <= data.size(); ++i)
            scripts.insert(data.mid(list + 2 + 6 * i, 4));
    }
    return scripts;
}

// A family can set a card when it writes Latin text and every card
// character is a real glyph of it, not left to a fallback: no symbol font.
// A font whose layout tables name scripts but neither Latin nor the default
// one is made for something else, such as formulas.
bool WritesText(const QString &family)
{
    const QList<QFontDatabase::WritingSystem> systems = QFontDatabase::writingSystems(family);
    // Rejects families on their writing systems before loading a raw font, which costs more.
    if (!systems.contains(QFontDatabase::Latin) || systems.contains(QFontDatabase::Symbol))
        return false;
    // A family whose matched font gives no valid raw font is left out.
    const QRawFont font = QRawFont::fromFont(QFont(family));
    if (!font.isValid())
        return false;
    const QSet<QByteArray> scripts = LayoutScripts(font);
    // A font without layout tables yields no scripts and passes this test, so only the glyph check
    // decides for it.
    if (!scripts.isEmpty() && !scripts.contains("latn") && !scripts.contains("DFLT"))
        return false;
    const QList<uint> characters = CardCharacters.toUcs4();
    // A single missing card character rejects the family.
    return std::all_of(characters.begin(), characters.end(),
                       [&](uint character) { return font.supportsCharacter(character); });
}

// Names the font configuration gives to whatever family it picks, not families.
bool IsGenericAlias(const QString &family)
{
    static const QStringList aliases = {
        QStringLiteral("Sans Serif"), QStringLiteral("Sans"),    QStringLiteral("Serif"),
        QStringLiteral("Monospace"),  QStringLiteral("Mono"),    QStringLiteral("sans-serif"),
        QStringLiteral("cursive"),    QStringLiteral("fantasy"), QStringLiteral("system-ui"),
    };
    // Matched without regard to case.
    return aliases.contains(family, Qt::CaseInsensitive);
}

QFont FlyoutFont(const QString &family)
{
    QFont font(family);
    // The flyout uses one 20-point size both for its fixed height and for each previewed family.
    font.setPointSize(20);
    return font;
}

} // namespace

TComboBoxEx::TComboBoxEx(QWidget *parent) : QComboBox(parent)
{
    // Stays 25 pixels until a font change sets it to the font's line height plus 6.
    setFixedHeight(25);
}

void TComboBoxEx::showPopup()
{
    QComboBox::showPopup();
    // Emitted only after the base class has opened the list, and CloseUp below after it has closed
    // it.
    emit DropDown();
}

void TComboBoxEx::hidePopup()
{
    QComboBox::hidePopup();
    emit CloseUp();
}

void TComboBoxEx::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange)
        setFixedHeight(fontMetrics().height() + 6);
    QComboBox::changeEvent(event);
}

// A tool-tip window that takes neither focus nor input, so the open list keeps the keyboard and
// mouse while the flyout shows.
TFontFlyout::TFontFlyout(QWidget *owner)
    : QWidget(owner, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus
                         | Qt::WindowTransparentForInput)
{
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    // This starting font only sets the fixed height below; ShowFamily replaces it for each
    // preview.
    setFont(FlyoutFont(QStringLiteral("Arial")));
    // Fixed once: a family with tall glyphs must not make the flyout jump.
    setFixedHeight(QFontMetrics(font()).height() + FlyoutPadding);
}

void TFontFlyout::ShowFamily(const QString &family, const QString &text)
{
    FText = text;
    const QFont font = FlyoutFont(family);
    setFont(font);
    // Example: a text 300 pixels wide gives a flyout 325 pixels wide.
    setFixedWidth(QFontMetrics(font).horizontalAdvance(text) + FlyoutMargin);
    update();
}

void TFontFlyout::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setPen(palette().color(QPalette::Mid));
    // A one-pixel frame inside the widget, in the palette's Mid colour.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    painter.setPen(palette().color(QPalette::Text));
    painter.drawText(rect(), Qt::AlignCenter | Qt::TextSingleLine, FText);
}

TFontComboBox::TFontComboBox(QWidget *parent)
    : TComboBoxEx(parent), FFontList(OutlineFamilies()), FFlyout(new TFontFlyout(this))
{
    setItemDelegate(new TFontItemDelegate(this));
    addItems(FFontList);
    if (!FFontList.isEmpty())
        setCurrentIndex(0);
    connect(this, &QComboBox::highlighted, this, &TFontComboBox::ItemHighlighted);
    // Each change to the installed fonts rebuilds the list through FontsChanged.
    connect(qGuiApp, &QGuiApplication::fontDatabaseChanged, this, &TFontComboBox::FontsChanged);
}

TFontComboBox::~TFontComboBox() = default;

QStringList TFontComboBox::OutlineFamilies()
{
    QStringList families;
    for (const QString &family : QFontDatabase::families()) {
        // The two scalability checks keep families with outlines and drop the bitmap-scaled ones.
        if (QFontDatabase::isSmoothlyScalable(family) && !QFontDatabase::isBitmapScalable(family)
            && WritesText(family) && !IsGenericAlias(family))
            families << PlainFamily(family);
    }
    std::sort(families.begin(), families.end(),
              [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    // Equal names sit next to each other after the case-insensitive sort, and unique keeps the
    // first spelling of each.
    families.erase(std::unique(families.begin(), families.end(),
                               [](const QString &a, const QString &b) {
                                   return a.compare(b, Qt::CaseInsensitive) == 0;
                               }),
                   families.end());
    return families;
}

QString TFontComboBox::PlainFamily(const QString &family)
{
    // Removes only a bracketed part at the very end together with the spaces before it; a name
    // without one is returned unchanged.
    static const QRegularExpression foundry(QStringLiteral("\\s*\\[[^\\]]*\\]$"));
    return QString(family).remove(foundry);
}

QString TFontComboBox::FontName() const
{
    return currentIndex() < 0 ? QString() : currentText();
}

void TFontComboBox::SetFontName(const QString &name)
{
    // MatchFixedString compares whole names without regard to case; an unknown name gives -1,
    // which clears the selection.
    setCurrentIndex(findText(name, Qt::MatchFixedString));
}

void TFontComboBox::ShowFont(const QString &name)
{
    // The family of the card shown before leaves the list with it.
    if (!FKeptFamily.isEmpty() && FKeptFamily.compare(name, Qt::CaseInsensitive) != 0) {
        // Removing the kept item and clearing the selection are steps on the way; SetFontName,
        // after the blocker is gone, emits the outcome.
        const QSignalBlocker blocker(this);
        const int kept = findText(FKeptFamily, Qt::MatchFixedString);
        const bool wasCurrent = kept == currentIndex();
        removeItem(kept);
        if (wasCurrent)
            setCurrentIndex(-1);
        FKeptFamily.clear();
    }
    SetFontName(name);
    if (currentIndex() >= 0)
        return;
    // A family the card names and the machine has, though the list leaves
    // it out, stays the card's: it is offered for this card.
    if (QFontDatabase::hasFamily(name)) {
        FKeptFamily = PlainFamily(name);
        AddKeptFamily();
        SetFontName(FKeptFamily);
        return;
    }
    // For a family that is not installed, QFontInfo reports the family the font matcher actually
    // uses in its place. That family is selected when the list holds it; otherwise nothing is
    // selected.
    SetFontName(PlainFamily(QFontInfo(QFont(name)).family()));
}

void TFontComboBox::AddKeptFamily()
{
    if (FKeptFamily.isEmpty() || findText(FKeptFamily, Qt::MatchFixedString) >= 0)
        return;
    int at = 0;
    // Walks to the first item not below the kept family, using the same case-insensitive order as
    // the sorted list.
    while (at < count() && itemText(at).compare(FKeptFamily, Qt::CaseInsensitive) < 0)
        ++at;
    const QSignalBlocker blocker(this);
    const int current = currentIndex();
    insertItem(at, FKeptFamily);
    // An insertion at or above the selected row pushes the selection down one row, so the same
    // family stays selected. Example: current 5 and at 3 give 6; -1 stays -1.
    setCurrentIndex(current >= at ? current + 1 : current);
}

void TFontComboBox::showPopup()
{
    TComboBoxEx::showPopup();
    // Puts the flyout's top-left corner at the combo box's bottom-right corner in screen
    // coordinates, one pixel to the left so the two edges meet.
    FFlyout->move(mapToGlobal(QPoint(width() - 1, height())));
    // Previews the row the view already marks, since no highlighted signal may come until the
    // mouse or keys move.
    ItemHighlighted(view()->currentIndex().row());
    FFlyout->show();
}

void TFontComboBox::hidePopup()
{
    FFlyout->hide();
    TComboBoxEx::hidePopup();
}

void TFontComboBox::FontsChanged()
{
    // The selected name is saved because clear() drops the selection.
    const QString current = FontName();
    FFontList = OutlineFamilies();
    {
        // Refilling passes through "no selection"; only the outcome matters.
        const QSignalBlocker blocker(this);
        clear();
        addItems(FFontList);
        AddKeptFamily();
        const int index = findText(current, Qt::MatchFixedString);
        // Keeps the earlier family if it is still offered, the kept one included; otherwise picks
        // the first family, or nothing when there are none.
        setCurrentIndex(index >= 0 ? index : (FFontList.isEmpty() ? -1 : 0));
    }
    // The blocker silenced Qt's own signals, so one is emitted by hand, and only when the selected
    // family really changed.
    if (FontName() != current)
        emit currentIndexChanged(currentIndex());
}

void TFontComboBox::ItemHighlighted(int index)
{
    // A row outside the items leaves the flyout unchanged.
    if (index < 0 || index >= count())
        return;
    const QString family = itemText(index);
    // The flyout shows the family name followed by " - " and the preview text, all in that family.
    FFlyout->ShowFamily(family, family + QStringLiteral(" - ") + FPreviewText);
}
