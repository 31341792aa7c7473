/*
 * Holds the program's texts in two stores: German defaults that code registers through SetDefault,
 * and translations loaded from the chosen language's LANG resource; GetText tries translations,
 * then defaults, then a fixed placeholder. SetLanguage loads the resource, installs Qt's and the
 * framework's translators, then walks the parentless top-level forms, writing each named
 * component's texts found under the form's class name. In resource-writing mode TranslateForm
 * instead copies design texts into the translations store, and Finish merges in the defaults and
 * writes all to a text file beside the program. Localizer returns an installed override, else a
 * lazily created program-wide instance.
 */
#include "locale/ulocalize.h"

#include "locale/uFileErrorText.h"
#include "locale/uFrameworkTexts.h"
#include "locale/uHMRegistry.h"
#include "locale/uLocalizerForm.h"
#include "support/uResources.h"

#include <QApplication>
#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>
#include <QWidget>

#include <stdexcept>
#include <utility>

// Row order is the language index; each ResourceId is 100 plus that index, and PrimaryLanguageId
// must equal what PrimaryLanguageId() below returns for SelectStartLanguage to find the row.
const TLanguageInfo LanguageTable[LanguageCount] = {
    {"deu", 7, 100, "Deutsch", "de", TPluralRule::OneOther},
    {"eng", 9, 101, "English", "en", TPluralRule::OneOther},
    {"fra", 12, 102, "Français", "fr", TPluralRule::ZeroOneOther},
    {"ita", 16, 103, "Italiano", "it", TPluralRule::OneOther},
    {"spa", 10, 104, "Español", "es", TPluralRule::OneOther},
    // European Portuguese counts 0 as plural, unlike Brazil's.
    {"por", 22, 105, "Português", "pt", TPluralRule::OneOther},
    {"ned", 19, 106, "Nederlands", "nl", TPluralRule::OneOther},
    // Hungarian nouns stay singular after a number; its forms are one text.
    {"ung", 14, 107, "Magyar", "hu", TPluralRule::OneOther},
    {"cze", 5, 108, "Čeština", "cs", TPluralRule::OneFewOther},
    {"slk", 27, 109, "Slovenčina", "sk", TPluralRule::OneFewOther},
};

// GetText reads these keys from the Default section in this order; the first 18 pair up with
// KeyNameDefaults, and from FirstCaptionText on come the captions in the order MessageCaption
// indexes by int(type), then the buttons.
const char *const FrameworkTextKeys[FrameworkTextCount] = {
    "XSmkcBkSp",     "XSmkcTab",       "XSmkcEsc",      "XSmkcEnter",      "XSmkcSpace",   "XSmkcPgUp",
    "XSmkcPgDn",     "XSmkcEnd",       "XSmkcHome",     "XSmkcLeft",       "XSmkcUp",      "XSmkcRight",
    "XSmkcDown",     "XSmkcIns",       "XSmkcDel",      "XSmkcShift",      "XSmkcCtrl",    "XSmkcAlt",
    "IDS_mtWarning", "IDS_mtError",    "IDS_mtInformation", "IDS_mtConfimation", "IDS_mbYes", "IDS_mbNo",
    "IDS_mbOK",      "IDS_mbCancel",   "IDS_mbHelp",    "IDS_mbAbort",     "IDS_mbRetry",  "IDS_mbIgnore",
    "IDS_mbAll",     "IDS_mbNoToAll",  "IDS_mbYesToAll",
};

namespace {

const QString DefaultSection = QLatin1String(DefaultTextSection);
const QString LanguageValue = QStringLiteral("Sprache");
// No language index takes this value, so SelectStartLanguage can tell an unset setting from a
// stored one.
constexpr int NoStoredLanguage = -99;

// German texts of the key names; the message-box texts have none, so a
// language without them shows "kein Defaultwert definiert".
const char16_t *const KeyNameDefaults[] = {
    u"Rück", u"Tab",    u"Esc",       u"Enter", u"Leertaste", u"BildAuf",    u"BildAb",
    u"Ende", u"Pos1",   u"Links",     u"Nach oben", u"Rechts", u"Nach unten", u"Einfg",
    u"Entf", u"Umsch+", u"Strg+",     u"Alt+",
};

// MessageCaption adds int(type) to this index, e.g. the second type, Error, reads index 19,
// "IDS_mtError".
constexpr int FirstCaptionText = 18; // "IDS_mtWarning"

// The low byte of a Windows locale id for the user's language: what the
// language table is keyed by. Languages outside the table give 0 (neutral).
int PrimaryLanguageId(QLocale::Language language)
{
    switch (language) {
    case QLocale::German: return 7;
    case QLocale::English: return 9;
    case QLocale::French: return 12;
    case QLocale::Italian: return 16;
    case QLocale::Spanish: return 10;
    case QLocale::Portuguese: return 22;
    case QLocale::Dutch: return 19;
    case QLocale::Hungarian: return 14;
    case QLocale::Czech: return 5;
    case QLocale::Slovak: return 27;
    // 0 matches no table row, so SelectStartLanguage keeps index 0, German.
    default: return 0;
    }
}

QString ResourceName(int index)
{
    // Resource names are the decimal resource id, e.g. index 2 gives "102".
    return QString::number(LanguageTable[index].ResourceId);
}

bool IsTranslatableProperty(const QString &name)
{
    // Only single-valued properties are checked against these names, case-insensitively; list
    // properties are handled regardless of name.
    static const QStringList names = {QStringLiteral("Caption"), QStringLiteral("Hint"), QStringLiteral("Text"),
                                      QStringLiteral("Title")};
    return names.contains(name, Qt::CaseInsensitive);
}

void ShowPlainMessage(const QString &text)
{
    // The caption is the application name rather than a translated one, and only an OK button is
    // offered.
    Dialogs().MessageBox(TMsgDlgType::Information, QCoreApplication::applicationName(), text, mbOK, mbOK);
}

TLocalizer *&InstalledLocalizer()
{
    // Non-owning pointer set by TLocalizerOverride; while non-null, Localizer returns it instead
    // of the program instance.
    static TLocalizer *installed = nullptr;
    return installed;
}

std::unique_ptr<TLocalizer> &ProgramLocalizer()
{
    // Owned program instance, created by Localizer on first use and destroyed by
    // FinalizeLocalizer.
    static std::unique_ptr<TLocalizer> localizer;
    return localizer;
}

} // namespace

// Resource-writing mode needs "/RESWRITE" as the first argument after the program, in any letter
// case; the program path is made absolute so ResourceFileName places the file beside it.
TLocalizer::TLocalizer(const QStringList &arguments)
    : FResWriteMode(arguments.size() > 1 && arguments.at(1).compare(QLatin1String("/RESWRITE"), Qt::CaseInsensitive) == 0)
    , FProgramPath(arguments.isEmpty() ? QString() : QFileInfo(arguments.first()).absoluteFilePath())
{
    // The bound comes from KeyNameDefaults, so only the first 18 framework keys get a default, and
    // both arrays must keep the same order.
    for (int i = 0; i < int(std::size(KeyNameDefaults)); ++i)
        SetDefault(DefaultSection, QLatin1String(FrameworkTextKeys[i]), QString::fromUtf16(KeyNameDefaults[i]));
    // These two defaults back the error SetLanguage throws and the message ResourceFileErrorText
    // builds.
    SetDefault(QStringLiteral("Localizer"), QStringLiteral("NoLanguageFile"),
               QStringLiteral("Die Sprache wird nicht unterstützt"));
    SetDefault(QStringLiteral("Localizer"), QStringLiteral("NoTextFile"),
               QStringLiteral("Die Textdatei \"%s\" konnte nicht geschrieben werden.\r\n%s"));
}

TLocalizer::~TLocalizer()
{
    // The program is ending: a file that cannot be written is reported, not
    // allowed to break the shutdown.
    const TFileError error = Finish();
    if (error.Kind == TFileError::None)
        return;
    const QString text = ResourceFileErrorText(ResourceFileName(), error);
    // Without an application object no message box can be shown, so the text goes to the warning
    // log.
    if (QCoreApplication::instance())
        ShowMessageBox(TMsgDlgType::Error, text);
    else
        qWarning("%s", qUtf8Printable(text));
}

TFileError TLocalizer::Finish()
{
    // std::exchange sets FFinished and returns its old value, so only the first call in
    // resource-writing mode writes; later calls and calls outside that mode report None.
    if (!FResWriteMode || std::exchange(FFinished, true))
        return {};
    try {
        WriteResourceFile();
    } catch (const EIniFileException &e) {
        return e.Error();
    } catch (const std::exception &e) {
        return {TFileError::CannotWrite, QString::fromUtf8(e.what())};
    }
    return {};
}

bool TLocalizer::IsLanguageAvailable(int index) const
{
    // Out-of-range indexes are rejected before ResourceName indexes the table.
    return index >= 0 && index < LanguageCount && Resources::Exists(QStringLiteral("LANG"), ResourceName(index));
}

bool TLocalizer::LoadLanguage(int index)
{
    // Emptied first, so any failure below leaves the lookups on the defaults rather than on a
    // previous language.
    FTranslations.Clear();
    if (index < 0 || index >= LanguageCount)
        return false;
    const std::unique_ptr<QIODevice> stream = Resources::Open(QStringLiteral("LANG"), ResourceName(index));
    if (!stream)
        return false;
    // A resource that cannot be parsed is cleared again so half-loaded texts are not used.
    try {
        FTranslations.LoadFromStream(*stream);
    } catch (const std::exception &) {
        FTranslations.Clear();
        return false;
    }
    return true;
}

QString TLocalizer::GetLanguageCode() const
{
    // FLanguageIndex stays inside the table because SetLanguage stores only indexes
    // IsLanguageAvailable accepted.
    return QLatin1String(LanguageTable[FLanguageIndex].Code);
}

void TLocalizer::SetLanguage(int index)
{
    // In this mode the translations store holds collected design texts, which LoadLanguage would
    // clear, so the switch is refused with a fixed German message.
    if (FResWriteMode) {
        ShowPlainMessage(QStringLiteral("Sprachumschaltung nicht möglich, da Resourcenschreibmodus aktiviert ist"));
        return;
    }
    // An unavailable language is ignored and the current one stays.
    if (!IsLanguageAvailable(index))
        return;
    // Stored before loading, so a throw names the failed language via GetLanguageCode and leaves
    // it current with empty translations, so lookups fall back to the defaults.
    FLanguageIndex = index;
    FTranslations.Clear();
    if (!LoadLanguage(index))
        throw std::runtime_error((GetText(QStringLiteral("Localizer"), QStringLiteral("NoLanguageFile")) + ": "
                                  + GetLanguageCode()).toStdString());
    // Runs after the load so the framework texts below are read in the new language.
    LoadQtTranslations();
    TranslateFrameworkTexts();
    // Without a widget application there are no forms to walk.
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return;
    // Forms owned by another form are reached through their owner.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (!widget->parent() && ComponentTexts::IsForm(widget))
            TranslateForm(widget);
    }
}

void TLocalizer::SelectStartLanguage(const QLocale &userLocale)
{
    // Read from the settings' root section; NoStoredLanguage as default marks that nothing was
    // stored.
    int language = Settings().ReadInteger(QString(), LanguageValue, NoStoredLanguage);
    if (language == NoStoredLanguage) {
        // Only the low byte is compared, as in a Windows locale id; e.g. French gives 12, which
        // matches row 2.
        const int primary = PrimaryLanguageId(userLocale.language()) & 0xFF;
        // With no matching row, German at index 0 is tried.
        language = 0;
        for (int i = 0; i < LanguageCount; ++i) {
            if (LanguageTable[i].PrimaryLanguageId == primary) {
                language = i;
                break;
            }
        }
        // Only the guessed language is checked here; if its resource is missing, no language is
        // set and the design texts stay.
        if (!IsLanguageAvailable(language))
            return;
    }
    // A stored value goes through unchecked: one out of range changes nothing.
    try {
        SetLanguage(language);
    } catch (const std::exception &) {
        // The program starts on its design texts.
    }
}

void TLocalizer::LoadQtTranslations()
{
    // Translators are installed on the application object, so without one there is nothing to
    // load.
    if (!QCoreApplication::instance())
        return;
    // Installed before the framework texts, which are asked first.
    FQtTranslator = std::make_unique<QTranslator>();
    // Looks in Qt's translations folder for a file such as "qtbase_fr" for French.
    if (!FQtTranslator->load(QLocale(QLatin1String(LanguageTable[FLanguageIndex].QtLanguage)), QStringLiteral("qtbase"),
                             QStringLiteral("_"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        return;
    QCoreApplication::installTranslator(FQtTranslator.get());
}

void TLocalizer::TranslateFrameworkTexts()
{
    // Read in FrameworkTextKeys order, which MessageCaption relies on; storing all 33 is what
    // moves MessageCaption off its built-in captions.
    QStringList texts;
    for (const char *key : FrameworkTextKeys)
        texts << GetText(DefaultSection, QLatin1String(key));
    FFrameworkTexts = texts;
    // Created once and kept across language switches; only its texts change.
    if (!FTranslator)
        FTranslator = std::make_unique<TFrameworkTranslator>();
    FTranslator->SetTexts(texts);
    if (QCoreApplication::instance()) {
        // Installing again sends the language-change event for the new texts.
        QCoreApplication::removeTranslator(FTranslator.get());
        QCoreApplication::installTranslator(FTranslator.get());
    }
}

QString TLocalizer::MessageCaption(TMsgDlgType type) const
{
    const int offset = int(type);
    // Before the first language switch FFrameworkTexts is empty and the built-in English caption
    // is used.
    if (FFrameworkTexts.size() == FrameworkTextCount)
        return FFrameworkTexts.at(FirstCaptionText + offset);
    static const char *const builtIn[] = {"Warning", "Error", "Information", "Confirm"};
    return QLatin1String(builtIn[offset]);
}

void TLocalizer::SetDefault(const QString &section, const QString &key, const QString &text)
{
    // Stored escaped like language-file texts, so GetText unescapes both stores the same way.
    FDefaults.WriteString(section, key, EscapeText(text));
}

QString TLocalizer::GetText(const QString &section, const QString &key) const
{
    // The marker is each read's fallback, so a stored text equal to it counts as missing in both
    // stores.
    const QString marker = QString::fromUtf16(MissingTextMarker);
    QString text = FTranslations.ReadString(section, key, marker);
    if (text == marker)
        text = FDefaults.ReadString(section, key, marker);
    if (text == marker)
        text = QString::fromUtf16(NoDefaultText);
    return UnescapeText(text);
}

QString TLocalizer::GetPluralText(const QString &section, const QString &key, qint64 count) const
{
    // E.g. Czech and count 3 give Few, so the candidates are "key[few]", "key[other]", "key"; for
    // German and 3 the form is Other, and "key[other]" is simply tried twice.
    const TPluralForm form = PluralFormOf(LanguageTable[FLanguageIndex].Plural, count);
    const QString candidates[] = {PluralKey(key, form), PluralKey(key, TPluralForm::Other), key};
    const QString marker = QString::fromUtf16(MissingTextMarker);
    // The language's own texts first: its plain text beats a German plural.
    for (const TMyMemIniFile *texts : {&FTranslations, &FDefaults}) {
        for (const QString &candidate : candidates) {
            const QString text = texts->ReadString(section, candidate, marker);
            if (text != marker)
                return UnescapeText(text);
        }
    }
    return QString::fromUtf16(NoDefaultText);
}

QString TLocalizer::EscapeText(const QString &text)
{
    QString escaped = text;
    // CR and LF become "#13" and "#10" so a text fits on one line of the ini store; e.g. "a\r\nb"
    // is stored as "a#13#10b".
    escaped.replace(QChar('\r'), QLatin1String("#13"));
    escaped.replace(QChar('\n'), QLatin1String("#10"));
    return escaped;
}

QString TLocalizer::UnescapeText(const QString &text)
{
    QString plain = text;
    // Neither replacement can create a match for the other, so the order of the two steps does not
    // change the result.
    plain.replace(QLatin1String("#10"), QString(QChar('\n')));
    plain.replace(QLatin1String("#13"), QString(QChar('\r')));
    return plain;
}

void TLocalizer::TranslateForm(QObject *form)
{
    if (!form)
        return;
    if (FResWriteMode) {
        CollectForm(form);
        return;
    }
    // Saved and restored because TranslateTree calls back here for owned forms, which switch to
    // their own class name as section.
    const QString previous = FCurrentSection;
    FCurrentSection = QLatin1String(form->metaObject()->className());
    TranslateTree(form);
    // Forms derived from TLocalizerForm are notified once all their components carry the new
    // texts.
    if (auto *localizerForm = dynamic_cast<TLocalizerForm *>(form))
        localizerForm->TextsChanged();
    FCurrentSection = previous;
}

void TLocalizer::TranslateTree(QObject *component)
{
    TranslateComponent(component);
    // A child that is itself a form is translated under its own section; other children stay in
    // the current one.
    for (QObject *child : component->children()) {
        if (ComponentTexts::IsForm(child))
            TranslateForm(child);
        else
            TranslateTree(child);
    }
}

void TLocalizer::TranslateComponent(QObject *component)
{
    const QString name = component->objectName();
    // A component without an object name has no key and is skipped, but TranslateTree still walks
    // its children.
    if (name.isEmpty())
        return;
    const QString marker = QString::fromUtf16(MissingTextMarker);
    for (const TComponentProperty &property : ComponentTexts::Properties(component)) {
        // E.g. a component "Label1" with property "Caption" gives the key "Label1.Caption".
        const QString key = name + '.' + property.Name;
        if (property.IsList) {
            QStringList lines = ComponentTexts::ReadList(component, property.Name);
            // Lines are read as key0, key1, ... up to the first missing number; design lines
            // beyond that count keep their text, and extra file lines are appended.
            for (int i = 0;; ++i) {
                const QString text = FTranslations.ReadString(FCurrentSection, key + QString::number(i), marker);
                if (text == marker)
                    break;
                if (i < lines.size())
                    lines[i] = UnescapeText(text);
                else
                    lines << UnescapeText(text);
            }
            ComponentTexts::WriteList(component, property.Name, lines);
        } else if (IsTranslatableProperty(property.Name)) {
            const QString text = FTranslations.ReadString(FCurrentSection, key, marker);
            if (text != marker)
                ComponentTexts::Write(component, property.Name, UnescapeText(text));
        }
    }
}

void TLocalizer::CollectForm(QObject *form)
{
    // Unlike TranslateForm, owned forms are not switched to their own section: CollectTree
    // collects them under the outer form's class name.
    FCurrentSection = QLatin1String(form->metaObject()->className());
    CollectTree(form);
    FCurrentSection.clear();
}

void TLocalizer::CollectTree(QObject *component)
{
    CollectComponent(component);
    for (QObject *child : component->children())
        CollectTree(child);
}

void TLocalizer::CollectComponent(QObject *component)
{
    const QString name = component->objectName();
    if (name.isEmpty())
        return;
    for (const TComponentProperty &property : ComponentTexts::Properties(component)) {
        const QString key = name + '.' + property.Name;
        if (property.IsList) {
            const QStringList lines = ComponentTexts::ReadList(component, property.Name);
            // Every line is written, empty ones too, so the numbering has no gap that would stop
            // TranslateComponent's read loop early.
            for (int i = 0; i < lines.size(); ++i)
                FTranslations.WriteString(FCurrentSection, key + QString::number(i), EscapeText(lines.at(i)));
        } else if (IsTranslatableProperty(property.Name)) {
            const QString text = ComponentTexts::Read(component, property.Name);
            // Blank single texts are not collected.
            if (!text.trimmed().isEmpty())
                FTranslations.WriteString(FCurrentSection, key, EscapeText(text));
        }
    }
}

QString TLocalizer::ResourceFileName() const
{
    const QFileInfo program(FProgramPath);
    // completeBaseName drops only the last suffix, e.g. "/usr/bin/app.bin" gives
    // "/usr/bin/app.txt".
    return program.absolutePath() + '/' + program.completeBaseName() + QStringLiteral(".txt");
}

void TLocalizer::WriteResourceFile()
{
    // The defaults pass through an in-memory buffer so MergeFromStream can add them to the
    // collected texts; seek(0) rewinds after saving left the position at the end.
    QBuffer defaults;
    defaults.open(QIODevice::ReadWrite);
    FDefaults.SaveToStream(defaults);
    defaults.seek(0);
    FTranslations.MergeFromStream(defaults);

    const QString fileName = ResourceFileName();
    TMyMemIniFile file;
    // The file has a fixed name beside the program: a link planted there is
    // neither read nor written through, it is replaced.
    if (!QFileInfo(fileName).isSymLink())
        file.LoadFromFile(fileName);
    // Each collected key overwrites the file's value, while keys found only in the file are kept.
    QStringList sections;
    FTranslations.ReadSections(sections);
    for (const QString &section : sections) {
        QStringList keys;
        FTranslations.ReadSection(section, keys);
        for (const QString &key : keys)
            file.WriteString(section, key, FTranslations.ReadString(section, key, QString()));
    }
    file.SaveToFile(fileName, TAtomicFile::ReplaceLinks);
}

TLocalizer &Localizer()
{
    if (TLocalizer *installed = InstalledLocalizer())
        return *installed;
    std::unique_ptr<TLocalizer> &program = ProgramLocalizer();
    if (!program) {
        QStringList arguments;
        // Without an application object the localizer gets no arguments, so resource-writing mode
        // is off and the program path is empty.
        if (QCoreApplication::instance()) {
            arguments = QCoreApplication::arguments();
            // The first argument becomes the full executable path so the text file lands beside
            // the program whatever the working directory.
            if (!arguments.isEmpty())
                arguments.first() = QCoreApplication::applicationFilePath();
        }
        program = std::make_unique<TLocalizer>(arguments);
    }
    return *program;
}

bool FinalizeLocalizer()
{
    std::unique_ptr<TLocalizer> &program = ProgramLocalizer();
    // Calling Finish here lets a failure be shown and returned; the destructor's own Finish then
    // finds FFinished set and does nothing.
    const TFileError error = program ? program->Finish() : TFileError();
    if (error.Kind != TFileError::None)
        ShowMessageBox(TMsgDlgType::Error, ResourceFileErrorText(program->ResourceFileName(), error));
    program.reset();
    return error.Kind == TFileError::None;
}

QString ResourceFileErrorText(const QString &fileName, const TFileError &error)
{
    // The two "%s" of NoTextFile take the file path in native separators and the reason text.
    return FormatOrKeep(GetSectionText(QStringLiteral("Localizer"), QStringLiteral("NoTextFile")),
                        {QDir::toNativeSeparators(fileName), FileErrorReason(error)});
}

// Keeps whatever was installed before, so overrides nest and each destructor restores its
// predecessor.
TLocalizerOverride::TLocalizerOverride(TLocalizer &localizer)
    : FPrevious(InstalledLocalizer())
{
    InstalledLocalizer() = &localizer;
}

TLocalizerOverride::~TLocalizerOverride()
{
    InstalledLocalizer() = FPrevious;
}

void RegisterDefaultText(const QString &key, const QString &text)
{
    // Goes through Localizer(), so the first registration may create the program localizer.
    Localizer().SetDefault(DefaultSection, key, text);
}

void RegisterSectionDefault(const QString &section, const QString &key, const QString &text)
{
    Localizer().SetDefault(section, key, text);
}

QString GetDefaultText(const QString &key)
{
    return Localizer().GetText(DefaultSection, key);
}

QString FormatDefaultText(const QString &key, const QVariantList &args)
{
    return FormatOrKeep(GetDefaultText(key), args);
}

QString GetSectionText(const QString &section, const QString &key)
{
    return Localizer().GetText(section, key);
}

void RegisterPluralDefaults(const QString &section, const QString &key, const QString &one, const QString &other)
{
    Localizer().SetDefault(section, PluralKey(key, TPluralForm::One), one);
    Localizer().SetDefault(section, PluralKey(key, TPluralForm::Other), other);
}

QString FormatPluralText(const QString &section, const QString &key, qint64 count, const QVariantList &args)
{
    return FormatOrKeep(Localizer().GetPluralText(section, key, count), args);
}

int ShowMessageBox(TMsgDlgType type, const QString &text, int buttons, int defaultButton)
{
    // The caption comes from MessageCaption, so before any language switch it is the built-in
    // English one.
    return Dialogs().MessageBox(type, Localizer().MessageCaption(type), text, buttons, defaultButton);
}
