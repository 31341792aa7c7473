#include "ui/uCommandLine.h"

#include "ProjVersion.h"
#include "locale/ulocalize.h"
#include "support/uRuntimeFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <unistd.h>

namespace {

QString SourceFile(const QString &path)
{
    // Taken apart as text: the data folder need not exist.
    QFile file(QDir::cleanPath(QStringLiteral(TESSARO_TEST_DATA "/../../") + path));
    // The path is resolved two levels above TESSARO_TEST_DATA with "..", cleaned as text; an
    // unreadable file gives an empty string, which then fails the match asserts below.
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

TCommandLine Parse(const QStringList &arguments)
{
    // The first element stands in the place of argv[0], so the tested arguments start at the
    // second.
    return ParseCommandLine(QStringList{QStringLiteral("/usr/bin/tessaro")} + arguments);
}

TEST(CommandLine, QtsOwnOptionsAndTheResourceSwitchReachTheWizard)
{
    // A session manager restarts the program with "-session".
    for (const QStringList &arguments :
         {QStringList{"-session", "10abc", "Karte.tsx"}, QStringList{"-style=fusion", "-reverse", "Karte.tsx"},
          QStringList{"/reswrite", "Karte.tsx"}}) {
        // Qt's own options with their values and "/reswrite" are passed over, leaving the card
        // file as the one positional argument.
        const TCommandLine parsed = Parse(arguments);
        EXPECT_EQ(parsed.Action, TCommandLine::Wizard) << arguments.join(' ').toStdString();
        EXPECT_EQ(parsed.CardFile, "Karte.tsx") << arguments.join(' ').toStdString();
    }
}

TEST(CommandLine, RefusalsNameTheOptionAsTyped)
{
    // Each case gives the arguments, the error key expected and the argument that key must name;
    // an empty Argument means the error names no single option. An option given as "-x=1" is named
    // without its value, and "--print-to-pdf=" counts as a missing value.
    const struct
    {
        QStringList Arguments;
        const char *Key;
        const char *Argument;
    } cases[] = {
        {{"--bogus"}, "ID_UNBEKANNTEOPTION", "--bogus"},
        {{"--print-to-pdf", "a.pdf", "-x=1"}, "ID_UNBEKANNTEOPTION", "-x"},
        {{"--print-to-pdf", "a.pdf", "--test-page=ja"}, "ID_UNERWARTETERWERT", "--test-page"},
        {{"--print-to-pdf", "a.pdf", "--sheets"}, "ID_FEHLENDERWERT", "--sheets"},
        {{"--print-to-pdf="}, "ID_FEHLENDERWERT", "--print-to-pdf"},
        {{"--print-to-pdf", "a.pdf", "--sheets", "100"}, "ID_ANZAHLBOEGEN", "100"},
        {{"--sheets", "3", "Karte.tsx"}, "ID_NURBEIMDRUCKEN", "--sheets"},
        {{"--print-to-pdf", "a.pdf", "--print-to-printer", "Flur"}, "ID_ZWEIZIELE", ""},
        {{"a.tsx", "b.tsx"}, "ID_ZWEIKARTEN", ""},
        {{"--print-to-pdf", "a.pdf", "--sheets", "3", "--sheets", "99"}, "ID_ZWEIMAL", "--sheets"},
        {{"--print-to-pdf", "-"}, "ID_PDFSTRICH", ""},
        {{"--print-to-pdf", "a.pdf", "--contact-index", "2"}, "ID_NURMITKONTAKT", "--contact-index"},
        {{"--import-contact", "k.vcf", "--contact-index", "2"}, "ID_NURBEIMDRUCKEN", "--contact-index"},
        {{"--print-to-pdf", "a.pdf", "--import-contact", "k.vcf", "--contact-index", "0"}, "ID_KONTAKTINDEX", "0"},
        {{"--print-to-pdf", "a.pdf", "--import-contact", "k.vcf", "--contact-index", "2x"}, "ID_KONTAKTINDEX", "2x"},
        {{"--import-contact", "k.vcf", "--import-contact", "l.vcf"}, "ID_ZWEIMAL", "--import-contact"},
        {{"--import-contact="}, "ID_FEHLENDERWERT", "--import-contact"},
    };
    for (const auto &c : cases) {
        const TCommandLine parsed = Parse(c.Arguments);
        // Every case must end in Error, never in a partly filled print or wizard action.
        EXPECT_EQ(parsed.Action, TCommandLine::Error) << c.Arguments.join(' ').toStdString();
        EXPECT_EQ(parsed.ErrorKey, c.Key) << c.Arguments.join(' ').toStdString();
        EXPECT_EQ(parsed.ErrorArgument, c.Argument) << c.Arguments.join(' ').toStdString();
    }
    // A wrong option wins over --help in either order, while a valid argument before --help still
    // gives Help.
    EXPECT_EQ(Parse({"--bogus", "--help"}).Action, TCommandLine::Error) << "help does not hide a wrong option";
    EXPECT_EQ(Parse({"Karte.tsx", "--help"}).Action, TCommandLine::Help);
}

TEST(CommandLine, ContactToImportReachesThePrintAndTheWizard)
{
    const TCommandLine printing =
        Parse({"--print-to-pdf", "a.pdf", "--import-contact", "team.vcf", "--contact-index", "3", "Karte.tsx"});
    ASSERT_EQ(printing.Action, TCommandLine::Printing);
    EXPECT_EQ(printing.Print.ContactFile, "team.vcf");
    EXPECT_EQ(printing.Print.ContactIndex, 3);
    EXPECT_EQ(printing.Print.CardFile, "Karte.tsx");
    // Without --contact-index the index is 1, so indices count from 1; a value of 0 is refused
    // above.
    EXPECT_EQ(Parse({"--print-to-printer", "Flur", "--import-contact", "team.vcf"}).Print.ContactIndex, 1);

    // Without a print target the contact goes into the wizard's own ContactFile, not into Print.
    const TCommandLine wizard = Parse({"--import-contact", "team.vcf"});
    ASSERT_EQ(wizard.Action, TCommandLine::Wizard);
    EXPECT_EQ(wizard.ContactFile, "team.vcf");
}

// Version and help name what the package's documents name: the copyright
// holder and year of doc/copyright, the software centre's bug tracker.
TEST(CommandLine, VersionAndHelpAgreeWithThePackagesDocuments)
{
    RegisterCommandLineTexts();
    // SkipEmptyParts drops blank lines, so exactly three non-empty lines must remain.
    const QStringList version = VersionText().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_EQ(version.size(), 3) << VersionText().toStdString();
    EXPECT_EQ(version.at(0), QStringLiteral("Tessaro ") + QLatin1String(tessaro::version::Text))
        << "scripts read the first line";
    const QRegularExpressionMatch holder =
        QRegularExpression(QStringLiteral("\nCopyright: (\\d{4}) (\\S+)\n")).match(SourceFile("doc/copyright"));
    ASSERT_TRUE(holder.hasMatch());
    EXPECT_EQ(version.at(1), QStringLiteral("Copyright (C) %1 %2").arg(holder.captured(1), holder.captured(2)));
    EXPECT_TRUE(version.at(2).contains(QStringLiteral("alle Rechte vorbehalten"))) << "doc/copyright's licence";

    // The first bugtracker url of the metainfo file must appear in the usage text.
    const QRegularExpressionMatch tracker = QRegularExpression(QStringLiteral("<url type=\"bugtracker\">([^<]+)</url>"))
                                                .match(SourceFile("desktop/org.example.tessaro.metainfo.xml"));
    ASSERT_TRUE(tracker.hasMatch());
    EXPECT_TRUE(UsageText(QStringLiteral("tessaro")).contains(tracker.captured(1)));
}

// The runtime folder named in place of a missing XDG_RUNTIME_DIR is the
// user's alone; a thing of its name that is not is never taken.
TEST(CommandLine, MissingRuntimeFolderIsMadeForTheUserAlone)
{
    QTemporaryDir temp;
    ASSERT_TRUE(temp.isValid());
    // Both variables are saved for the end. TMPDIR points at the temporary folder, so the runtime
    // folder is expected there; with an effective uid of 1000, for example, it is
    // <temp>/runtime-1000.
    const QByteArray runtime = qgetenv("XDG_RUNTIME_DIR"), tmpdir = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(temp.path()));
    const QString expected = temp.filePath(QStringLiteral("runtime-%1").arg(geteuid()));

    // While XDG_RUNTIME_DIR is still set the call returns an empty string. As elsewhere in these
    // tests, the streamed text describes the failure, not the expectation.
    EXPECT_TRUE(UsePrivateRuntimeFolder().isEmpty()) << "a set variable is replaced";
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(UsePrivateRuntimeFolder(), expected);
    // The call both returns the folder and sets XDG_RUNTIME_DIR to it.
    EXPECT_EQ(qEnvironmentVariable("XDG_RUNTIME_DIR"), expected);
    // Owner, group and others; Qt's "user" flags repeat the owner's for us.
    EXPECT_EQ(QFileInfo(expected).permissions() & QFile::Permissions(0x7077),
              QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // Unset again, so the call meets the folder it made before: a folder of the user with only the
    // owner's rights is named again.
    qunsetenv("XDG_RUNTIME_DIR");
    EXPECT_EQ(UsePrivateRuntimeFolder(), expected) << "the folder of an earlier run is not taken again";

    qunsetenv("XDG_RUNTIME_DIR");
    // Once others may read and enter the folder, the call refuses it and returns empty.
    ASSERT_TRUE(QFile::setPermissions(expected, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                    QFile::ReadOther | QFile::ExeOther));
    EXPECT_TRUE(UsePrivateRuntimeFolder().isEmpty()) << "a folder others may enter is taken";
    ASSERT_TRUE(QDir(expected).removeRecursively());
    // A symbolic link of the expected name, here pointing at the temporary folder, is refused as
    // well, and after a refusal the variable stays unset.
    ASSERT_TRUE(QFile::link(temp.path(), expected));
    EXPECT_TRUE(UsePrivateRuntimeFolder().isEmpty()) << "a symbolic link is followed";
    EXPECT_TRUE(qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR"));

    qputenv("XDG_RUNTIME_DIR", runtime);
    // isNull tells an unset TMPDIR from one set to an empty value, so the test leaves it as it
    // found it.
    tmpdir.isNull() ? qunsetenv("TMPDIR") : qputenv("TMPDIR", tmpdir);
}

// A print started by cron or over a bare login has no XDG_RUNTIME_DIR; the
// program's stderr stays free of Qt's remarks for its own messages.
TEST(CommandLine, PrintWithoutRuntimeFolderWritesNothingToStderr)
{
    QTemporaryDir home;
    ASSERT_TRUE(home.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The child inherits the test's environment without a runtime folder or any display, as under
    // cron.
    for (const char *name : {"XDG_RUNTIME_DIR", "DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"})
        environment.remove(QLatin1String(name));
    // HOME, the config folder and TMPDIR all point into the temporary folder, so the child neither
    // reads nor writes the user's settings and makes its runtime folder there.
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("TMPDIR"), home.path());
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(TESSARO_BINARY_DIR "/tessaro"),
                  {QStringLiteral("--print-to-pdf"), home.filePath(QStringLiteral("karten.pdf"))});
    ASSERT_TRUE(program.waitForFinished(30000));
    EXPECT_EQ(program.exitCode(), 0);
    // Standard error must be exactly empty, and the PDF must exist with some content.
    EXPECT_EQ(program.readAllStandardError().toStdString(), "");
    EXPECT_GT(QFileInfo(home.filePath(QStringLiteral("karten.pdf"))).size(), 0);
}

} // namespace
