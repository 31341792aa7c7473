/*
 * Tests the printf-style formatting, plural selection and number reading against the program's
 * languages. TLocaleScope swaps Qt's default locale and TLanguageScope installs a localizer for
 * one language index, each undoing its change on destruction. This lets a test combine a machine
 * locale with a program language. The cases fix which directives work, how mismatched arguments
 * leave a text untouched, and which inputs ReadNumber accepts, calls intermediate or refuses.
 */
#include "locale/uFormatText.h"
#include "locale/uNumberText.h"
#include "locale/ulocalize.h"

#include <gtest/gtest.h>

#include <QLocale>

namespace {

// Runs a test under a default locale and restores the previous one.
class TLocaleScope
{
public:
    // Saves the current default before replacing it, so nested scopes restore in reverse order.
    explicit TLocaleScope(const QLocale &locale) : FPrevious(QLocale()) { QLocale::setDefault(locale); }
    ~TLocaleScope() { QLocale::setDefault(FPrevious); }

private:
    QLocale FPrevious;
};

// The program in a language of the table while it lives.
class TLanguageScope
{
public:
    explicit TLanguageScope(int index) { FLocalizer.SetLanguage(index); }

private:
    // Declared before the override, so the localizer exists when it is installed and outlives its
    // installation, since members are destroyed in reverse order.
    TLocalizer FLocalizer{QStringList{QStringLiteral("tessaro")}};
    TLocalizerOverride FInstalled{FLocalizer};
};

} // namespace

TEST(FormatText, FormatsThePlaceholdersOfTheTexts)
{
    TLanguageScope english(1);
    EXPECT_EQ(FormatOrKeep("entspricht %d Visitenkarten", {30}), "entspricht 30 Visitenkarten");
    EXPECT_EQ(FormatOrKeep("Die Datei \"%s\" fehlt.", {QString("/tmp/a b.pdf")}), "Die Datei \"/tmp/a b.pdf\" fehlt.");
    // A float argument satisfies %f just as a double does.
    EXPECT_EQ(FormatOrKeep("um %.1f mm", {2.26f}), "um 2.3 mm");
    EXPECT_EQ(FormatOrKeep("um %.1f mm", {-0.5}), "um -0.5 mm");
    // An integer argument satisfies %f, which prints six decimals by default.
    EXPECT_EQ(FormatOrKeep("%f", {1}), "1.000000");
    EXPECT_EQ(FormatOrKeep("100%% von %d", {7}), "100% von 7");
    // Flags follow printf: %05d pads -42 after the sign to "-0042", and %+d prints "+42".
    EXPECT_EQ(FormatOrKeep("[%5d|%-5d|%05d|%+d]", {42, 42, -42, 42}), "[   42|42   |-0042|+42]");
    // %u of -1 gives 2^32 - 1, so the argument is taken as a 32-bit unsigned value.
    EXPECT_EQ(FormatOrKeep("%x %X %u", {255, 255, -1}), "ff FF 4294967295");
    EXPECT_EQ(FormatOrKeep("%.3s|%4s|%c", {QString("abcdef"), QString("ab"), QChar('z')}), "abc|  ab|z");
    EXPECT_EQ(FormatOrKeep("%.2e", {1234.5}), "1.23e+03");
    // Extra arguments are ignored when the text has no placeholder, while missing ones keep the
    // text unformatted.
    EXPECT_EQ(FormatOrKeep("ohne Platzhalter", {1, 2}), "ohne Platzhalter");
}

// The program's own texts with a count: the noun takes the form the
// language's grammar asks for, as the language files give it.
TEST(FormatText, CountsTakeTheirLanguagesPluralForm)
{
    struct TCase
    {
        int Language;
        int Count;
        const char *Text;
    };
    // The same key picks its form by count. German has one form for 1 and another for 2 and 5.
    // Czech has three forms, one each for 1, 2 and 5.
    const TCase cases[] = {
        {0, 1, "Bitte legen Sie 1 Visitenkartenbogen in den Drucker ein"},
        {0, 2, "Bitte legen Sie 2 Visitenkartenbögen in den Drucker ein"},
        {0, 5, "Bitte legen Sie 5 Visitenkartenbögen in den Drucker ein"},
        {8, 1, "Vložte do tiskárny 1 arch vizitek."},
        {8, 2, "Vložte do tiskárny 2 archy vizitek."},
        {8, 5, "Vložte do tiskárny 5 archů vizitek."},
        // Hungarian keeps the singular after a number.
        {7, 1, "Kérjük, helyezzen 1 névjegykártyaívet a nyomtatóba."},
        {7, 2, "Kérjük, helyezzen 2 névjegykártyaívet a nyomtatóba."},
        {7, 5, "Kérjük, helyezzen 5 névjegykártyaívet a nyomtatóba."},
        // French counts nothing as one.
        {2, 0, "Veuillez placer 0 feuille de cartes de visite dans l'imprimante."},
        {2, 2, "Veuillez placer 2 feuilles de cartes de visite dans l'imprimante."},
    };
    for (const TCase &c : cases) {
        TLanguageScope language(c.Language);
        // The count chooses the form, and the argument list fills the %d.
        EXPECT_EQ(FormatPluralText("TMaster", "ID_DRUCK1", c.Count, {c.Count}), QString::fromUtf8(c.Text));
    }
    TLanguageScope czech(8);
    EXPECT_EQ(FormatPluralText("TMaster", "ID_ANZKARTEN", 3, {3}), QString::fromUtf8("odpovídá 3 vizitkám"));
    // The count need not be the first argument: here 4 comes third, after the two sizes given as
    // strings.
    EXPECT_EQ(FormatPluralText("Default", "ID_KARTENFORMAT", 4, {"85", "55", 4}),
              QString::fromUtf8("85 x 55 mm, 4 vizitky na arch"));
}

// The machine's locale plays no part: a German program on an English
// machine and the other way round.
TEST(FormatText, FloatsFollowTheProgramsLanguage)
{
    {
        TLocaleScope machine(QLocale(QLocale::English, QLocale::UnitedStates));
        TLanguageScope german(0);
        // German writes a decimal comma even on an English machine.
        EXPECT_EQ(FormatOrKeep("%.1f mm", {1.5}), "1,5 mm");
        EXPECT_EQ(FormatOrKeep("%d", {12345}), "12345");
        EXPECT_EQ(NumberText(1234.5, 3), "1234,5") << "no thousands separator";
    }
    TLocaleScope machine(QLocale(QLocale::German, QLocale::Germany));
    TLanguageScope english(1);
    EXPECT_EQ(FormatOrKeep("%.1f mm", {1.5}), "1.5 mm");
    EXPECT_EQ(NumberText(88.9f, 3), "88.9");
    // -0.01 rounded to one decimal prints as 0, without a minus sign.
    EXPECT_EQ(NumberText(-0.01, 1), "0");
    // Whole values drop the decimal part instead of printing "20.0".
    EXPECT_EQ(NumberText(20, 1), "20");
}

// Both separators read as the decimal one in every language; what is no
// number is refused rather than guessed at.
TEST(NumberText, ReadsEitherDecimalSeparatorAndRefusesTheRest)
{
    TLanguageScope english(1);
    // The second argument of ReadNumber is the number of decimals allowed. With three, "1.500" is
    // 1.5, not fifteen hundred, because a dot is never read as a thousands separator.
    const std::pair<const char *, double> numbers[] = {
        {"1,5", 1.5}, {"1.5", 1.5}, {" -2,25 ", -2.25}, {"+3", 3}, {",5", 0.5}, {"1.500", 1.5}, {"7,", 7}};
    for (const auto &[text, value] : numbers) {
        const TNumberReading reading = ReadNumber(QString::fromUtf8(text), 3);
        EXPECT_EQ(reading.State, QValidator::Acceptable) << text;
        EXPECT_DOUBLE_EQ(reading.Value, value) << text;
    }
    // Intermediate covers empty text, a lone sign or separator, and repeated separators.
    for (const char *text : {"1.5.2", "1,5,2", "", "-", "."})
        EXPECT_EQ(ReadNumber(QString::fromUtf8(text), 3).State, QValidator::Intermediate) << text;
    // Invalid is kept for letters, exponents, inner spaces and hex prefixes.
    for (const char *text : {"abc", "1e3", "1 5", "1,5x", "0x10"})
        EXPECT_EQ(ReadNumber(QString::fromUtf8(text), 3).State, QValidator::Invalid) << text;
    EXPECT_EQ(ReadNumber(QStringLiteral("1,25"), 1).State, QValidator::Invalid) << "more decimals than the field has";
    // Trailing zeros do not count against the limit: "1,50" is accepted with one decimal allowed.
    EXPECT_EQ(ReadNumber(QStringLiteral("1,50"), 1).State, QValidator::Acceptable);
}

TEST(FormatText, MismatchKeepsTheTextUnformatted)
{
    const QStringList broken = {"%d Karten", "%s", "%.1f mm", "%d und %d", "%q", "am Ende %", "%5", "%99999d", "%.99999f"};
    // Each broken text pairs with the argument list at the same index: a wrong type, too few
    // arguments, an unknown directive, a dangling %, a missing conversion, or a width or precision
    // too large.
    const QVariantList args[] = {{QString("drei")}, {3}, {QString("x")}, {1}, {1}, {1}, {1}, {1}, {1.0}};
    for (int i = 0; i < broken.size(); ++i) {
        QString result = "unverändert";
        // TryFormatText reports failure and leaves its output argument untouched.
        EXPECT_FALSE(TryFormatText(broken[i], args[i], result)) << qPrintable(broken[i]);
        EXPECT_EQ(result, "unverändert");
        EXPECT_EQ(FormatOrKeep(broken[i], args[i]), broken[i]);
    }
    EXPECT_EQ(FormatOrKeep("%d", {}), "%d");
    // A double does not satisfy %d, unlike an integer for %f.
    EXPECT_EQ(FormatOrKeep("%d", {1.5}), "%d");
    EXPECT_EQ(FormatOrKeep("%d", {QVariant()}), "%d");
}
