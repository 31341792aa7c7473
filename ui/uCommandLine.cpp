/*
 * Turns the program's arguments into a TCommandLine that says whether to start the wizard, print
 * without a window, show help or the version, or refuse with an error key and argument. It also
 * writes the help, version and error texts for those last cases. ParseCommandLine drops a leading
 * "/RESWRITE" and runs a QCommandLineParser that TOptions fills with the program's options plus
 * Qt's hidden ones. It then checks option combinations in a fixed order and returns at the first
 * refusal. Every text is looked up by key in the command line section, so RegisterCommandLineTexts
 * must run first. ReportCommandLine calls it before picking the language and writing to stdout or
 * stderr.
 */
#include "ui/uCommandLine.h"

#include "ProjVersion.h"
#include "locale/uEnvironmentLanguage.h"
#include "locale/ulocalize.h"

#include <QCommandLineParser>
#include <QFileInfo>
#include <QTextStream>

#include <algorithm>

namespace {

// Wrapped breaks lines at this many characters. A line exceeds it only when its prefix or its
// first word alone does.
constexpr int ScreenWidth = 80;
// Bounds of --sheets, inclusive; the ID_OPTBOEGEN and ID_ANZAHLBOEGEN texts name the same range.
constexpr int MinSheets = 1;
constexpr int MaxSheets = 99;
// --contact-index counts from 1, so 0 and negative numbers are refused.
constexpr int FirstContact = 1;

// Compared without regard to case in ParseCommandLine, and listed as is in the usage text.
const QString ResWriteSwitch = QStringLiteral("/RESWRITE");
// As doc/copyright and the AppStream metadata name them.
const QString CopyrightLine = QStringLiteral("Copyright (C) 2026 " TESSARO_COMPANY_NAME);
// Named in the usage text's last line.
const QString BugTracker = QStringLiteral("https://www.example.org/tessaro/bugs");

QString Text(const char *key)
{
    return GetSectionText(QLatin1String(CommandLineTextSection), QLatin1String(key));
}

QString Text(const char *key, const QVariantList &args)
{
    // Looks the text up, then fills its placeholders with args in order.
    return FormatOrKeep(Text(key), args);
}

// The options Qt itself takes from the command line; a session manager
// restarts the program with "-session", users pass "-style".
struct TQtOption
{
    const char *Name;
    // Decides whether the option is registered with a value, and whether "=value" on it counts as
    // an unexpected value in Failure.
    bool TakesValue;
};
// Registered but hidden so the parser accepts these options rather than refusing them as unknown.
// Nothing here reads their values.
constexpr TQtOption QtOptions[] = {
    {"style", true},        {"stylesheet", true},      {"widgetcount", false},   {"reverse", false},
    {"qmljsdebugger", true}, {"platform", true},       {"platformpluginpath", true}, {"platformtheme", true},
    {"plugin", true},       {"qwindowgeometry", true}, {"qwindowicon", true},    {"qwindowtitle", true},
    {"session", true},      {"display", true},         {"geometry", true},       {"dialogs", true},
    {"fontengine", true},
};

// Owns the parser and the program's options for one parse. The option members are also the handles
// that isSet and values look up.
class TOptions
{
public:
    TOptions()
    {
        // "-help", "-style" or "-session" are read as one long name rather than a bundle of
        // one-letter flags.
        FParser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        FParser.addOptions({Help, Version, PdfFile, Printer, Sheets, TestPage, Contact, ContactIndex});
        for (const TQtOption &qt : QtOptions) {
            QCommandLineOption option(QLatin1String(qt.Name));
            // A value name makes the parser expect a value after the option.
            if (qt.TakesValue)
                option.setValueName(QStringLiteral("value"));
            // Kept out of the parser's own help, which UsageText does not use anyway.
            option.setFlags(QCommandLineOption::HiddenFromHelp);
            FParser.addOption(option);
        }
    }

    QCommandLineParser &Parser() { return FParser; }

    // The option a failed parse is about, as typed, and the key of its text.
    std::pair<QString, const char *> Failure(const QStringList &arguments) const
    {
        const QStringList unknown = FParser.unknownOptionNames();
        // mid(1) skips the program name.
        for (const QString &argument : arguments.mid(1)) {
            // Words after "--" are positional, so no option failure can lie there.
            if (argument == QLatin1String("--"))
                break;
            // A lone "-" is a positional argument, not an option.
            if (!argument.startsWith(QLatin1Char('-')) || argument == QLatin1String("-"))
                continue;
            // Keeps the dashes as typed but drops "=value", so the message quotes only the option.
            const QString typed = argument.section(QLatin1Char('='), 0, 0);
            // Strips "--" or "-" to match unknownOptionNames, which lists names without dashes.
            const QString name = QString(typed).remove(0, typed.startsWith(QLatin1String("--")) ? 2 : 1);
            if (unknown.contains(name))
                return {typed, "ID_UNBEKANNTEOPTION"};
            if (argument.contains(QLatin1Char('=')) && IsFlag(name))
                return {typed, "ID_UNERWARTETERWERT"};
        }
        // What is left: an option that takes a value ended the line.
        return {arguments.last(), "ID_FEHLENDERWERT"};
    }

    const QCommandLineOption Help{{QStringLiteral("h"), QStringLiteral("help")}};
    const QCommandLineOption Version{{QStringLiteral("v"), QStringLiteral("version")}};
    // A value name makes these options take a value. Their descriptions stay empty because
    // UsageText writes its own.
    const QCommandLineOption PdfFile{QStringLiteral("print-to-pdf"), QString(), QStringLiteral("file")};
    const QCommandLineOption Printer{QStringLiteral("print-to-printer"), QString(), QStringLiteral("name")};
    const QCommandLineOption Sheets{QStringLiteral("sheets"), QString(), QStringLiteral("n")};
    const QCommandLineOption TestPage{QStringLiteral("test-page")};
    const QCommandLineOption Contact{QStringLiteral("import-contact"), QString(), QStringLiteral("file")};
    const QCommandLineOption ContactIndex{QStringLiteral("contact-index"), QString(), QStringLiteral("n")};

private:
    // A flag is any name of Help, Version or TestPage, or a Qt option without a value.
    bool IsFlag(const QString &name) const
    {
        for (const QCommandLineOption *option : {&Help, &Version, &TestPage})
            if (option->names().contains(name))
                return true;
        for (const TQtOption &qt : QtOptions)
            if (!qt.TakesValue && name == QLatin1String(qt.Name))
                return true;
        return false;
    }

    QCommandLineParser FParser;
};

// Every other field keeps its default. ErrorLine later fills the key's text with the argument,
// which stays empty for texts without %s.
TCommandLine Refusal(const char *key, const QString &argument = QString())
{
    TCommandLine refused;
    refused.Action = TCommandLine::Error;
    refused.ErrorKey = QLatin1String(key);
    refused.ErrorArgument = argument;
    return refused;
}

// The words after `line`, wrapped at the screen's width, each further line
// indented by `indent`.
QString Wrapped(QString line, const QString &words, int indent)
{
    QString text;
    // False at the start of each line, so the first word is always placed, with no space before it
    // and even if it is too long.
    bool lineHasWord = false;
    for (const QString &word : words.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (lineHasWord && line.size() + 1 + word.size() > ScreenWidth) {
            text += line + QLatin1Char('\n');
            line = QString(indent, QLatin1Char(' '));
            lineHasWord = false;
        }
        if (lineHasWord)
            line += QLatin1Char(' ');
        line += word;
        lineHasWord = true;
    }
    // The last line always ends with '\n'. With no words at all the result is the prefix alone.
    return text + line + QLatin1Char('\n');
}

// "  syntax   description", the description in a column of its own.
QString Entry(const QString &syntax, const QString &description, int column)
{
    return Wrapped(QStringLiteral("  ") + syntax.leftJustified(column - 2), description, column);
}

} // namespace

TCommandLine ParseCommandLine(const QStringList &arguments)
{
    // A copy, so removing the switch leaves the caller's list unchanged.
    QStringList rest = arguments;
    // "/RESWRITE" as the first argument belongs to the localizer.
    if (rest.size() > 1 && rest.at(1).compare(ResWriteSwitch, Qt::CaseInsensitive) == 0)
        rest.removeAt(1);

    TOptions options;
    QCommandLineParser &parser = options.Parser();
    // Parsing fails on an unknown option, a missing value or a value on a flag; Failure works out
    // which.
    if (!parser.parse(rest)) {
        const auto [option, key] = options.Failure(rest);
        return Refusal(key, option);
    }
    TCommandLine result;
    // Help wins over version and over every check below, as long as the line parses.
    if (parser.isSet(options.Help)) {
        result.Action = TCommandLine::Help;
        return result;
    }
    if (parser.isSet(options.Version)) {
        result.Action = TCommandLine::Version;
        return result;
    }

    // At most one card file. value(0) leaves CardFile empty when none is given.
    const QStringList cards = parser.positionalArguments();
    if (cards.size() > 1)
        return Refusal("ID_ZWEIKARTEN");
    result.CardFile = cards.value(0);

    // Two files or two numbers leave it open which one was meant.
    for (const QCommandLineOption *option : {&options.Contact, &options.ContactIndex})
        if (parser.values(*option).size() > 1)
            return Refusal("ID_ZWEIMAL", QStringLiteral("--") + option->names().constFirst());
    // value returns the last value given, or an empty string when the option is absent.
    result.ContactFile = parser.value(options.Contact);
    // "--import-contact=" sets the option with an empty value, which counts as missing.
    if (parser.isSet(options.Contact) && result.ContactFile.isEmpty())
        return Refusal("ID_FEHLENDERWERT", QStringLiteral("--") + options.Contact.names().constFirst());
    // --contact-index is refused unless --import-contact is also given.
    if (parser.isSet(options.ContactIndex) && !parser.isSet(options.Contact))
        return Refusal("ID_NURMITKONTAKT", QStringLiteral("--") + options.ContactIndex.names().constFirst());

    const QStringList pdfFiles = parser.values(options.PdfFile);
    const QStringList printers = parser.values(options.Printer);
    // Repeats count too, so two --print-to-pdf options are refused like a PDF file plus a printer.
    if (pdfFiles.size() + printers.size() > 1)
        return Refusal("ID_ZWEIZIELE");
    // Without an output target the wizard starts; the result keeps Action Wizard with the card and
    // contact files. Options that only apply to printing are refused, named by their last name,
    // which is their only one.
    if (pdfFiles.isEmpty() && printers.isEmpty()) {
        for (const QCommandLineOption *option : {&options.Sheets, &options.TestPage, &options.ContactIndex})
            if (parser.isSet(*option))
                return Refusal("ID_NURBEIMDRUCKEN", QStringLiteral("--") + option->names().constLast());
        return result;
    }
    // Catches "--print-to-pdf=" and "--print-to-printer=", whose empty value the parser accepts.
    for (const auto &[values, option] : {std::pair{pdfFiles, &options.PdfFile}, std::pair{printers, &options.Printer}})
        if (!values.isEmpty() && values.first().isEmpty())
            return Refusal("ID_FEHLENDERWERT", QStringLiteral("--") + option->names().constFirst());

    // "-" usually means standard output; a file of that name would surprise.
    if (pdfFiles.value(0) == QLatin1String("-"))
        return Refusal("ID_PDFSTRICH");
    // Two counts leave it open which one was meant.
    if (parser.values(options.Sheets).size() > 1)
        return Refusal("ID_ZWEIMAL", QStringLiteral("--") + options.Sheets.names().constFirst());

    TPrintCommand &print = result.Print;
    print.PdfFile = pdfFiles.value(0);
    print.Printer = printers.value(0);
    // The print command carries its own copies of the card and contact files, so it is complete
    // without the rest of the result.
    print.CardFile = result.CardFile;
    print.TestPage = parser.isSet(options.TestPage);
    // Without --sheets, print.Sheets keeps its default from TPrintCommand. "0", "100" or "zwei" is
    // refused and quoted as typed.
    if (parser.isSet(options.Sheets)) {
        const QString sheets = parser.value(options.Sheets);
        bool ok = false;
        print.Sheets = sheets.toInt(&ok);
        if (!ok || print.Sheets < MinSheets || print.Sheets > MaxSheets)
            return Refusal("ID_ANZAHLBOEGEN", sheets);
    }
    print.ContactFile = result.ContactFile;
    if (parser.isSet(options.ContactIndex)) {
        const QString index = parser.value(options.ContactIndex);
        bool ok = false;
        print.ContactIndex = index.toInt(&ok);
        // Only the lower bound is checked here.
        if (!ok || print.ContactIndex < FirstContact)
            return Refusal("ID_KONTAKTINDEX", index);
    }
    // Set only after every check above has passed, so a refused line never reports Printing.
    result.Action = TCommandLine::Printing;
    return result;
}

void RegisterCommandLineTexts()
{
    // The print command's texts are registered together with these.
    RegisterPrintCommandTexts();
    const QString section = QLatin1String(CommandLineTextSection);
    // German defaults per key. Each %s or %d is filled by the arguments Text or FormatOrKeep
    // receive, in order.
    const std::pair<const char *, const char *> defaults[] = {
        {"ID_AUFRUF", "Aufruf: %s [Optionen] [%s]"},
        {"ID_ZWECK", "Gestaltet Visitenkarten und druckt sie auf vorgestanzte Kartenbogen. Ohne Druckoption "
                     "öffnet sich der Assistent, mit einer Visitenkartendatei gleich mit dieser Karte."},
        {"ID_OPTIONEN", "Optionen:"},
        {"ID_ARGUMENTE", "Argumente:"},
        {"ID_RUECKGABEWERTE", "Rückgabewerte:"},
        {"ID_OPTHILFE", "Zeigt diese Hilfe und endet."},
        {"ID_OPTVERSION", "Zeigt die Version und endet."},
        {"ID_OPTPDF", "Druckt die Karten ohne Fenster in die PDF-Datei %s."},
        {"ID_OPTDRUCKER", "Druckt die Karten ohne Fenster auf dem Drucker %s."},
        {"ID_OPTBOEGEN", "Anzahl Bögen, 1 bis 99 (ohne Angabe 1)."},
        {"ID_OPTTESTSEITE", "Druckt statt der Karten die Testseite."},
        {"ID_OPTKONTAKT", "Setzt den ersten Kontakt der vCard-Datei %s auf die Karte, wie \"Kontakt "
                          "importieren\" im Menü; eine angegebene Visitenkartendatei gibt die Gestaltung vor."},
        {"ID_OPTKONTAKTNR", "Nimmt statt des ersten den Kontakt Nummer %s der Datei, von 1 an gezählt (nur beim Drucken)."},
        {"ID_OPTRESWRITE", "Nur als erstes Argument: sammelt alle Texte des Programms und schreibt sie am Ende "
                           "in eine Textdatei neben dem Programm."},
        {"ID_ARGKARTE", "Die Visitenkartendatei, die geöffnet oder gedruckt wird; ohne sie die zuletzt "
                        "bearbeitete Karte. Eine vCard-Datei an dieser Stelle öffnet den Assistenten mit ihrem "
                        "Kontakt."},
        {"ID_EXIT0", "Erfolg."},
        {"ID_EXIT1", "Das Drucken ist fehlgeschlagen."},
        {"ID_EXIT2", "Die Befehlszeile ist fehlerhaft oder nennt eine Datei oder einen Drucker, die es nicht gibt."},
        {"ID_WERTDATEI", "DATEI"},
        {"ID_WERTDRUCKER", "NAME"},
        {"ID_WERTANZAHL", "ANZAHL"},
        {"ID_WERTKARTE", "KARTE.tsx"},
        {"ID_WERTKONTAKT", "KONTAKT.vcf"},
        {"ID_KONTAKTINDEX", "Die Kontaktnummer \"%s\" ist keine ganze Zahl ab 1."},
        {"ID_NURMITKONTAKT", "Die Option %s gilt nur mit --import-contact."},
        {"ID_UNBEKANNTEOPTION", "Unbekannte Option %s."},
        {"ID_FEHLENDERWERT", "Nach %s fehlt ein Wert."},
        {"ID_UNERWARTETERWERT", "Die Option %s nimmt keinen Wert an."},
        {"ID_ANZAHLBOEGEN", "Die Anzahl Bögen \"%s\" ist keine ganze Zahl von 1 bis 99."},
        {"ID_ZWEIZIELE", "Es kann nur ein Ausgabeziel angegeben werden."},
        {"ID_ZWEIKARTEN", "Es kann nur eine Visitenkartendatei angegeben werden."},
        {"ID_NURBEIMDRUCKEN", "Die Option %s gilt nur mit --print-to-pdf oder --print-to-printer."},
        {"ID_HILFEHINWEIS", "Mehr mit \"%s --help\"."},
        {"ID_ZWEIMAL", "Die Option %s ist mehrfach angegeben."},
        {"ID_PDFSTRICH", "\"-\" ist kein Name für die PDF-Datei; eine Datei dieses Namens heißt \"./-\"."},
        {"ID_LIZENZ", "Proprietäre Software: alle Rechte vorbehalten."},
        {"ID_FEHLERMELDEN", "Fehler bitte melden unter %s."},
    };
    for (const auto &[key, text] : defaults)
        RegisterSectionDefault(section, QLatin1String(key), QString::fromUtf8(text));
}

QString UsageText(const QString &program)
{
    const QString file = Text("ID_WERTDATEI");
    const QString printer = Text("ID_WERTDRUCKER");
    const QString card = Text("ID_WERTKARTE");
    const QString contact = Text("ID_WERTKONTAKT");
    // The value names come from translated texts, so the syntax column's width depends on the
    // language.
    const std::pair<QString, QString> options[] = {
        {QStringLiteral("-h, --help"), Text("ID_OPTHILFE")},
        {QStringLiteral("-v, --version"), Text("ID_OPTVERSION")},
        {QStringLiteral("--print-to-pdf ") + file, Text("ID_OPTPDF", {file})},
        {QStringLiteral("--print-to-printer ") + printer, Text("ID_OPTDRUCKER", {printer})},
        {QStringLiteral("--sheets ") + Text("ID_WERTANZAHL"), Text("ID_OPTBOEGEN")},
        {QStringLiteral("--test-page"), Text("ID_OPTTESTSEITE")},
        {QStringLiteral("--import-contact ") + contact, Text("ID_OPTKONTAKT", {contact})},
        {QStringLiteral("--contact-index N"), Text("ID_OPTKONTAKTNR", {QStringLiteral("N")})},
        {ResWriteSwitch, Text("ID_OPTRESWRITE")},
    };
    int column = 0;
    for (const auto &option : options)
        column = std::max(column, int(option.first.size()));
    // With the German defaults the longest syntax is "--import-contact KONTAKT.vcf" at 28
    // characters, giving column 32. Every description then starts at least two spaces after its
    // syntax.
    column = std::max(column, int(card.size())) + 4;

    // ID_AUFRUF takes the program name first and the card argument second.
    QString text = Text("ID_AUFRUF", {program, card}) + QLatin1Char('\n');
    text += Wrapped(QString(), Text("ID_ZWECK"), 0);
    text += QLatin1Char('\n') + Text("ID_OPTIONEN") + QLatin1Char('\n');
    for (const auto &[syntax, description] : options)
        text += Entry(syntax, description, column);
    text += QLatin1Char('\n') + Text("ID_ARGUMENTE") + QLatin1Char('\n');
    text += Entry(card, Text("ID_ARGKARTE"), column);
    text += QLatin1Char('\n') + Text("ID_RUECKGABEWERTE") + QLatin1Char('\n');
    // The numbers shown are the TExitCode values, so the usage text follows the enumeration.
    for (const auto &[code, key] : {std::pair{ExitSuccess, "ID_EXIT0"}, std::pair{ExitFailure, "ID_EXIT1"},
                                    std::pair{ExitUsage, "ID_EXIT2"}})
        text += Entry(QString::number(code), Text(key), column);
    text += QLatin1Char('\n') + Wrapped(QString(), Text("ID_FEHLERMELDEN", {BugTracker}), 0);
    return text;
}

QString VersionText()
{
    return QStringLiteral("Tessaro ") + QLatin1String(tessaro::version::Text) + QLatin1Char('\n') + CopyrightLine +
           QLatin1Char('\n') + Text("ID_LIZENZ") + QLatin1Char('\n');
}

QString ErrorLine(const QString &program, const TCommandLine &commandLine)
{
    // The key, stored as a QString, is converted back to Latin-1 for the lookup. Example:
    // ID_ZWEIMAL with "--sheets" gives "prog: Die Option --sheets ist mehrfach angegeben. Mehr mit
    // "prog --help"."
    const QString message = Text(commandLine.ErrorKey.toLatin1().constData(), {commandLine.ErrorArgument});
    return program + QStringLiteral(": ") + message + QLatin1Char(' ') + Text("ID_HILFEHINWEIS", {program});
}

int ReportCommandLine(const QStringList &arguments, const TCommandLine &commandLine)
{
    // Only the file name of the first argument is used, without its directory; an empty list falls
    // back to a fixed name.
    const QString program = QFileInfo(arguments.value(0, QStringLiteral("tessaro"))).fileName();
    // Texts are registered and the environment's language chosen before any text is looked up;
    // otherwise lookups would find no registered defaults.
    RegisterCommandLineTexts();
    UseEnvironmentLanguage();
    if (commandLine.Action == TCommandLine::Version) {
        QTextStream(stdout) << VersionText();
        return ExitSuccess;
    }
    if (commandLine.Action == TCommandLine::Help) {
        QTextStream(stdout) << UsageText(program);
        return ExitSuccess;
    }
    // Every action other than Version and Help lands here, as an error line on stderr.
    QTextStream(stderr) << ErrorLine(program, commandLine) << '\n';
    return ExitUsage;
}
