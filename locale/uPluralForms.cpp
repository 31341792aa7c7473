/*
 * Picks which of three noun forms a count takes under a language's plural rule, and builds the
 * language-file key of that form.
 */
#include "locale/uPluralForms.h"

TPluralForm PluralFormOf(TPluralRule rule, qint64 count)
{
    switch (rule) {
    case TPluralRule::OneOther:
        return count == 1 ? TPluralForm::One : TPluralForm::Other;
    case TPluralRule::ZeroOneOther:
        return count == 0 || count == 1 ? TPluralForm::One : TPluralForm::Other;
    case TPluralRule::OneFewOther:
        if (count == 1)
            return TPluralForm::One;
        return count >= 2 && count <= 4 ? TPluralForm::Few : TPluralForm::Other;
    }
    return TPluralForm::Other;
}

QString PluralKey(const QString &key, TPluralForm form)
{
    static const char *const suffixes[] = {"[one]", "[few]", "[other]"};
    // Suffix order matches TPluralForm: One is index 0, Few 1, Other 2.
    return key + QLatin1String(suffixes[int(form)]);
}
