/*
 * Reads, checks, describes and stores card-sheet layouts, and keeps the catalogue of sheets
 * offered to the user. ReadSheet and WriteSheet exchange a layout through key/value callbacks, so
 * one code path serves both BOGEN resources and the user's settings; a layout SheetProblemText
 * objects to is not taken. TBogenkatalog fills its list with two sheets built in code, then valid
 * sheets from BOGEN resources, then the user's own sheets from numbered settings sections. Changes
 * to the user's sheets go through UpdateCustom, which rereads them from the settings, applies the
 * change and rewrites the whole section.
 */
#include "model/uBogenkatalog.h"

#include "locale/uHMRegistry.h"
#include "locale/uNumberText.h"
#include "locale/ulocalize.h"
#include "support/uCustomIni.h"
#include "support/uMemIni.h"
#include "support/uResources.h"

#include <cmath>

namespace {

// Resource type whose entries each hold an ini text with one section per built-in sheet.
const QString CatalogueType = QStringLiteral("BOGEN");
// The user's own sheets: "Kartenboegen\1", "Kartenboegen\2", ...
const QString CustomSection = QStringLiteral("Kartenboegen");
// Key of the card type kept beside each sheet, in resources and in the settings.
const QString KartentypKey = QStringLiteral("Kartentyp");

struct TDefaultText
{
    const char *Key;
    const char *Text;
};

// German defaults registered by RegisterSheetTexts; each "%s" is filled in order by SheetText's
// arguments.
constexpr TDefaultText SheetDefaults[] = {
    {"ID_BOGENDETAILS", "Ränder: links %s mm, oben %s mm; von Karte zu Karte %s × %s mm"},
    {"ID_PAPIERLETTER", "US-Letter"},
    {"ID_PAPIEREIGEN", "%s × %s mm"},
    {"ID_BOGENKEINEKARTEN", "Der Bogen braucht mindestens eine Spalte und eine Zeile."},
    {"ID_BOGENPAPIER", "Das Papier muss zwischen %s und %s mm breit und hoch sein."},
    {"ID_BOGENKARTE", "Eine Karte muss mindestens %s mm breit und hoch sein."},
    {"ID_BOGENRAND", "Die Ränder dürfen nicht negativ sein."},
    {"ID_BOGENUEBERLAPPUNG",
     "Die Karten überlappen sich: von Karte zu Karte sind es %s × %s mm, eine Karte ist aber %s × %s mm groß."},
    {"ID_BOGENAUSSERHALB",
     "Die Karten reichen über das Papier hinaus: sie brauchen %s × %s mm, das Papier ist %s × %s mm groß."},
    {"ID_BOGENWERT", "Der Wert \"%s\" des Kartenbogens fehlt oder ist keine Zahl."},
};

QString SheetText(const char *key, const QVariantList &args = {})
{
    // Looks the key up in the Default section, so RegisterSheetTexts must have run for the German
    // text to exist.
    return FormatDefaultText(QLatin1String(key), args);
}

// Stored numbers: a point as decimal separator, as short as the value allows.
QString StoredNumber(float value)
{
    // Seven significant digits suit a float and QString::number ignores the user's locale; e.g.
    // 210 is stored as "210" and 12.5 as "12.5".
    return QString::number(double(value), 'g', 7);
}

bool ReadLength(const TSheetValueReader &read, const QString &key, float &value)
{
    double number = 0;
    // Rejects text that is not a point-decimal number, infinities, NaN and magnitudes above 1e6
    // mm, so the float conversion stays in range.
    if (!TryStrToFloat(read(key), number, QChar('.')) || !std::isfinite(number) || std::fabs(number) > 1e6)
        return false;
    value = float(number);
    return true;
}

// Only decimal digits: the hexadecimal forms of the classic reader ("0x2",
// "$5") would turn a typing slip into a sheet of another shape.
bool ReadCount(const TSheetValueReader &read, const QString &key, int &value)
{
    bool ok = false;
    // Empty text fails too, so an absent key is reported like a malformed one.
    value = read(key).toInt(&ok, 10);
    return ok;
}

QString CustomEntrySection(int index)
{
    // Index 0 maps to the section numbered 1.
    return CustomSection + QLatin1Char('\\') + QString::number(index + 1);
}

} // namespace

void RegisterSheetTexts()
{
    // Called at the start of the text-producing functions here, so the texts exist whichever is
    // used first; each call registers the same defaults again.
    for (const TDefaultText &text : SheetDefaults)
        RegisterDefaultText(QString::fromUtf8(text.Key), QString::fromUtf8(text.Text));
    // The two forms differ only in "Karte"/"Karten"; the count is the second argument, the first
    // "%d".
    RegisterPluralDefaults(QLatin1String(DefaultTextSection), QStringLiteral("ID_BOGENEINTRAG"),
                           QString::fromUtf8("%s: %d Karte %s × %s mm (%d × %d)"),
                           QString::fromUtf8("%s: %d Karten %s × %s mm (%d × %d)"));
}

QString LengthText(float mm)
{
    // At most three decimals, formatted by NumberText for display rather than for storage.
    return NumberText(double(mm), 3);
}

void WriteSheet(const TBogenlayout &sheet, const TSheetValueWriter &write)
{
    write(QStringLiteral("Name"), sheet.Name);
    write(QStringLiteral("PapierBreite"), StoredNumber(sheet.SheetWidth));
    write(QStringLiteral("PapierHoehe"), StoredNumber(sheet.SheetHeight));
    write(QStringLiteral("KarteBreite"), StoredNumber(sheet.CardWidth));
    write(QStringLiteral("KarteHoehe"), StoredNumber(sheet.CardHeight));
    write(QStringLiteral("Spalten"), QString::number(sheet.Columns));
    write(QStringLiteral("Zeilen"), QString::number(sheet.Rows));
    write(QStringLiteral("RandLinks"), StoredNumber(sheet.MarginLeft));
    write(QStringLiteral("RandOben"), StoredNumber(sheet.MarginTop));
    // The stored pitch is card size plus gap; ReadSheet turns AbstandX/AbstandY back into gaps.
    write(QStringLiteral("AbstandX"), StoredNumber(sheet.PitchX()));
    write(QStringLiteral("AbstandY"), StoredNumber(sheet.PitchY()));
}

QString ReadSheet(const TSheetValueReader &read, TBogenlayout &sheet)
{
    // Registered first because a failure below returns a formatted text.
    RegisterSheetTexts();
    TBogenlayout result;
    result.Name = read(QStringLiteral("Name"));
    float pitchX = 0;
    float pitchY = 0;
    // All lengths are read before any count; the first bad key in this order is named, e.g. a
    // missing "KarteHoehe" gives ID_BOGENWERT with "KarteHoehe".
    const std::pair<const char *, float *> lengths[] = {
        {"PapierBreite", &result.SheetWidth}, {"PapierHoehe", &result.SheetHeight},
        {"KarteBreite", &result.CardWidth},   {"KarteHoehe", &result.CardHeight},
        {"RandLinks", &result.MarginLeft},    {"RandOben", &result.MarginTop},
        {"AbstandX", &pitchX},                {"AbstandY", &pitchY}};
    for (const auto &[key, value] : lengths)
        if (!ReadLength(read, QLatin1String(key), *value))
            return SheetText("ID_BOGENWERT", {QLatin1String(key)});
    const std::pair<const char *, int *> counts[] = {{"Spalten", &result.Columns}, {"Zeilen", &result.Rows}};
    for (const auto &[key, value] : counts)
        if (!ReadCount(read, QLatin1String(key), *value))
            return SheetText("ID_BOGENWERT", {QLatin1String(key)});
    // Gaps come from the stored pitches: e.g. AbstandX 60 with KarteBreite 55 gives GapX 5.
    result.GapX = pitchX - result.CardWidth;
    result.GapY = pitchY - result.CardHeight;
    const QString problem = SheetProblemText(result);
    // The caller's sheet changes only for a valid layout; with any problem it is left as it was.
    if (problem.isEmpty())
        sheet = result;
    return problem;
}

QString SheetProblemText(const TBogenlayout &sheet)
{
    RegisterSheetTexts();
    switch (CheckSheet(sheet)) {
    case TSheetProblem::None:
        return QString();
    case TSheetProblem::NoCards:
        return SheetText("ID_BOGENKEINEKARTEN");
    case TSheetProblem::PaperSize:
        return SheetText("ID_BOGENPAPIER", {LengthText(MinPaper), LengthText(MaxPaper)});
    case TSheetProblem::CardSize:
        return SheetText("ID_BOGENKARTE", {LengthText(MinCard)});
    case TSheetProblem::Margin:
        return SheetText("ID_BOGENRAND");
    case TSheetProblem::Overlap:
        return SheetText("ID_BOGENUEBERLAPPUNG", {LengthText(sheet.PitchX()), LengthText(sheet.PitchY()),
                                                  LengthText(sheet.CardWidth), LengthText(sheet.CardHeight)});
    case TSheetProblem::BeyondPaper: {
        // Shows the extent CardsExtent computes for the card grid next to the paper size.
        const TSinglePoint extent = CardsExtent(sheet);
        return SheetText("ID_BOGENAUSSERHALB", {LengthText(extent.X), LengthText(extent.Y),
                                                LengthText(sheet.SheetWidth), LengthText(sheet.SheetHeight)});
    }
    }
    return QString();
}

QString PaperName(float width, float height)
{
    RegisterSheetTexts();
    // A4 is named the same in every language; other sizes go through translatable texts.
    if (width == 210 && height == 297)
        return QStringLiteral("A4");
    if (width == LetterWidth && height == LetterHeight)
        return SheetText("ID_PAPIERLETTER");
    return SheetText("ID_PAPIEREIGEN", {LengthText(width), LengthText(height)});
}

QString SheetDescription(const TBogenlayout &sheet)
{
    // The count picks the plural form and is also the second format argument; PaperName, evaluated
    // among the arguments, registers the plural defaults before FormatPluralText reads them.
    return FormatPluralText(QLatin1String(DefaultTextSection), QStringLiteral("ID_BOGENEINTRAG"), sheet.Cards(),
                            {PaperName(sheet.SheetWidth, sheet.SheetHeight), sheet.Cards(), LengthText(sheet.CardWidth),
                             LengthText(sheet.CardHeight), sheet.Columns, sheet.Rows});
}

QString SheetDetails(const TBogenlayout &sheet)
{
    RegisterSheetTexts();
    return SheetText("ID_BOGENDETAILS", {LengthText(sheet.MarginLeft), LengthText(sheet.MarginTop),
                                         LengthText(sheet.PitchX()), LengthText(sheet.PitchY())});
}

TBogenkatalog::TBogenkatalog(THMRegIniFile &settings)
    : FSettings(settings)
{
    // Built-in sheets come first and the user's after them; UpdateCustom removes and re-adds only
    // the latter.
    LoadBuiltIn();
    LoadCustom();
}

TBogenkatalog::TBogenkatalog()
    : TBogenkatalog(Settings())
{
}

void TBogenkatalog::LoadBuiltIn()
{
    // The first two entries come from code: a default layout and a folding layout with card type
    // 1.
    TBogenEintrag standard;
    FSheets.append(standard);
    TBogenEintrag folding;
    folding.Bogen.SetFolding();
    folding.Kartentyp = 1;
    FSheets.append(folding);

    // Every further built-in sheet is one section of the catalogue, named
    // after its geometry; one that cannot be printed on is not offered.
    for (const QString &name : Resources::EnumNames(CatalogueType)) {
        const auto stream = Resources::Open(CatalogueType, name);
        if (!stream)
            continue;
        TMyMemIniFile ini;
        ini.LoadFromStream(*stream);
        QStringList sections;
        ini.ReadSections(sections);
        for (const QString &section : std::as_const(sections)) {
            TBogenEintrag entry;
            const QString problem = ReadSheet(
                [&](const QString &key) {
                    // The sheet's name is its section name, not a "Name" value inside the section.
                    return key == QLatin1String("Name") ? section : ini.ReadString(section, key, QString());
                },
                entry.Bogen);
            // A missing Kartentyp counts as 0.
            entry.Kartentyp = ini.ReadInteger(section, KartentypKey, 0);
            if (problem.isEmpty())
                FSheets.append(entry);
        }
    }
}

void TBogenkatalog::LoadCustom()
{
    const THMRegIniFile &settings = FSettings;
    // Sections are read from 1 upward until the first without a Name, so a gap ends the list; a
    // rejected sheet is skipped without ending it.
    for (int i = 0;; ++i) {
        const QString section = CustomEntrySection(i);
        if (settings.ReadString(section, QStringLiteral("Name"), QString()).isEmpty())
            return;
        TBogenEintrag entry;
        entry.Eigener = true;
        entry.Kartentyp = settings.ReadInteger(section, KartentypKey, 0);
        const QString problem = ReadSheet(
            [&](const QString &key) { return settings.ReadString(section, key, QString()); }, entry.Bogen);
        if (problem.isEmpty())
            FSheets.append(entry);
    }
}

void TBogenkatalog::WriteCustom() const
{
    THMRegIniFile &settings = FSettings;
    // The whole section is erased first, so removed sheets vanish and the rest are renumbered
    // without gaps.
    settings.EraseSection(CustomSection);
    int index = 0;
    for (const TBogenEintrag &entry : FSheets) {
        if (!entry.Eigener)
            continue;
        const QString section = CustomEntrySection(index++);
        WriteSheet(entry.Bogen,
                   [&](const QString &key, const QString &value) { settings.WriteString(section, key, value); });
        settings.WriteInteger(section, KartentypKey, entry.Kartentyp);
    }
}

void TBogenkatalog::UpdateCustom(const std::function<void()> &change)
{
    // Inside the settings update the user's sheets are dropped and reread first, so the change
    // works on what the settings hold now rather than on the list loaded earlier, and the result
    // is written back.
    FSettings.Update([&] {
        FSheets.removeIf([](const TBogenEintrag &entry) { return entry.Eigener; });
        LoadCustom();
        change();
        WriteCustom();
    });
}

int TBogenkatalog::IndexOf(const TBogenlayout &sheet, int kartentyp) const
{
    for (qsizetype i = 0; i < FSheets.size(); ++i) {
        const TBogenEintrag &entry = FSheets.at(i);
        // A match needs the same card type too; the first match wins, built-in sheets before the
        // user's.
        if (entry.Kartentyp == kartentyp && entry.Bogen == sheet)
            return int(i);
    }
    return -1;
}

int TBogenkatalog::IndexOfCustom(const QString &name) const
{
    // Only the user's sheets are matched by name; built-in names are never found here.
    for (qsizetype i = 0; i < FSheets.size(); ++i)
        if (FSheets.at(i).Eigener && FSheets.at(i).Bogen.Name == name)
            return int(i);
    return -1;
}

int TBogenkatalog::SaveCustom(const TBogenEintrag &entry)
{
    // The copy is marked as the user's whatever the caller passed.
    TBogenEintrag custom = entry;
    custom.Eigener = true;
    UpdateCustom([&] {
        // An existing user sheet of the same name is replaced in place, otherwise the sheet is
        // appended.
        const int index = IndexOfCustom(custom.Bogen.Name);
        if (index >= 0)
            FSheets[index] = custom;
        else
            FSheets.append(custom);
    });
    // Returns the entry's position in the full list, built-in sheets included.
    return IndexOfCustom(custom.Bogen.Name);
}

void TBogenkatalog::RemoveCustom(const QString &name)
{
    UpdateCustom([&] {
        // An unknown name removes nothing, but the user's sheets are still reread and rewritten.
        const int index = IndexOfCustom(name);
        if (index >= 0)
            FSheets.removeAt(index);
    });
}
