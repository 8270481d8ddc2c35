#include "shell/support/list_order.h"

#include <QCollator>
#include <QLocale>

namespace trwk {

namespace {

QLocale CollationLocale()
{
    const QLocale user;
    if (user.language() == QLocale::C) return QLocale(QLocale::English, QLocale::UnitedStates);
    return user;
}

// One collator for every comparison of a sort, made again when the user's locale changes.
const QCollator& ListCollator()
{
    static QLocale madeFor = CollationLocale();
    static QCollator collator = [] {
        QCollator made(madeFor);
        made.setCaseSensitivity(Qt::CaseInsensitive);
        return made;
    }();
    const QLocale wanted = CollationLocale();
    if (wanted != madeFor) {
        madeFor = wanted;
        collator.setLocale(wanted);
    }
    return collator;
}

}  // namespace

bool ListTextLess(const QString& a, const QString& b)
{
    return ListCollator().compare(a, b) < 0;
}

}  // namespace trwk
