#pragma once

#include <QString>

// How a language picks the noun form after a whole number. Three forms are
// enough for the program's languages; the names follow the Unicode plural
// categories so translators know them.
enum class TPluralRule
{
    OneOther,     // 1 / everything else (German, English, Dutch, ...)
    ZeroOneOther, // 0 and 1 / everything else (French)
    OneFewOther,  // 1 / 2 to 4 / everything else (Czech, Slovak)
};

enum class TPluralForm
{
    One,
    Few,
    Other,
};

TPluralForm PluralFormOf(TPluralRule rule, qint64 count);

// The language-file key of one form of a text: "ID_DRUCK1[few]".
QString PluralKey(const QString &key, TPluralForm form);
