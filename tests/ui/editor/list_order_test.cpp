// The editor's identifier list: alphabetical without regard to case by the user's
// collation, equal texts in file order, both when the window opens and when an edited
// identifier takes its new place.
#include "ui/support/list_order.h"

#include <QCollator>
#include <QtTest>
#include <algorithm>
#include <random>

#include "lib/core/vor_record.h"
#include "tests/ui/editor/test_station.h"
#include "tests/ui/editor/vor_ndb_fixture.h"

namespace trwk {
namespace {

using testing::EditorFixture;
using testing::TestStation;

QStringList Lines(const EditorFixture& f)
{
    return testing::RowTexts(f.window->findChild<QListView*>());
}

// Each entry as "text #index", so that a difference shows which entry moved.
QStringList Shown(const std::vector<std::pair<QString, int>>& entries)
{
    QStringList shown;
    for (const auto& [text, index] : entries) shown << text + " #" + QString::number(index);
    return shown;
}

// Identifiers that collations treat in their own ways: case, accents and ligatures, digits,
// blanks and punctuation, the empty text, and texts equal but for case in several places.
QStringList TrickyTexts()
{
    QStringList texts = {"abc",    "ABC", "Abc",  "ab c", "ab  c", "ab",  "a",   "",       " ",
                         "a1",     "a10", "a2",   "A-B",  "a_b",   "a.b", "AB",  "ab",     "ZED",
                         "zed",    "Zed", "1",    "10",   "9",     "09",  "-",   "_",      "€X",
                         "éco",    "Eco", "eco",  "ÉCO",  "ÖST",   "OST", "ost", "öst",    "ß",
                         "ss",     "SS",  "ÆBLE", "AE",   "ae",    "ø",   "Ø",   "o",      "œ",
                         "OE",     "ñ",   "N",    "n",    "ÿ",     "y",   "Y",   "I",      "i",
                         "Í",      "å",   "AA",   "aa",   "Å",     " A",  "A B", "ZüRICH", "ZURICH",
                         "zurich", "ü",   "UE",   "ue",   "u"};
    // And many short texts of those letters, so that every order of ties is exercised.
    const QString letters = QString::fromUtf8("aAbBeEéÉoOöÖsSß 19-.");
    std::mt19937 random(20261225);
    for (int n = 0; n < 2000; ++n) {
        QString text;
        const int length = 1 + static_cast<int>(random() % 5);
        for (int k = 0; k < length; ++k)
            text += letters[static_cast<int>(random() % static_cast<unsigned>(letters.size()))];
        texts << text;
    }
    return texts;
}

const char* const kLocales[] = {"C", "en_US", "de_DE", "sv_SE", "da_DK", "tr_TR", "es_ES", "fr_FR"};

// Identifiers of capitals, small letters, digits and blanks, as most lists hold, with the
// letters that some collations treat in their own ways (CH, CS, AA, Y, Z, I).
QStringList IdentifierTexts()
{
    QStringList texts = {"KLO", "ZH", "1A", "A1", "AB", "ab",  "A B", "AA", "Z",  "ZZ", "CH",
                         "CI",  "H",  "HA", "Y",  "I",  "i",   "J",   "S",  "CS", "D",  "0",
                         "00",  "10", "9",  "",   " ",  "AAA", "Aa",  "aA", "YA", "IA"};
    const QString letters = QString::fromUtf8("ACHSYZIJ019 abchiyz");
    std::mt19937 random(20261226);
    for (int n = 0; n < 3000; ++n) {
        QString text;
        const int length = static_cast<int>(random() % 9);
        for (int k = 0; k < length; ++k)
            text += letters[static_cast<int>(random() % static_cast<unsigned>(letters.size()))];
        texts << text;
    }
    return texts;
}

}  // namespace

class ListOrderTest : public QObject {
    Q_OBJECT

private slots:
    void listIsAlphabeticalByTheUsersCollation();
    void sortByKeysGivesTheOrderOfTheComparison_data();
    void sortByKeysGivesTheOrderOfTheComparison();
    void comparisonIsTheCollationOfQt_data();
    void comparisonIsTheCollationOfQt();
};

void ListOrderTest::sortByKeysGivesTheOrderOfTheComparison_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<bool>("identifiers");
    for (const char* name : kLocales) QTest::newRow(name) << QString(name) << false;
    // Identifiers, in collations that treat some of their letters in their own ways too.
    for (const char* name :
         {"C", "en_US", "de_DE", "da_DK", "cs_CZ", "sk_SK", "lt_LT", "et_EE", "hu_HU", "tr_TR"})
        QTest::addRow("identifiers %s", name) << QString(name) << true;
}

void ListOrderTest::sortByKeysGivesTheOrderOfTheComparison()
{
    // The order, and the places equal in it, are those of a stable sort by the comparison.
    QFETCH(QString, locale);
    QFETCH(bool, identifiers);
    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    const QStringList texts = identifiers ? IdentifierTexts() : TrickyTexts();
    std::vector<std::pair<QString, int>> byKeys;
    for (int i = 0; i < texts.size(); ++i) byKeys.emplace_back(texts[i], i);
    auto byComparison = byKeys;
    std::stable_sort(byComparison.begin(), byComparison.end(),
                     [](const auto& a, const auto& b) { return ListTextLess(a.first, b.first); });
    SortListEntries(byKeys);
    const std::vector<std::uint32_t> ranks = ListTextRanks({texts.begin(), texts.end()});
    QStringList wrongRanks;
    for (std::size_t k = 1; k < byComparison.size(); ++k) {
        const auto& [a, i] = byComparison[k - 1];
        const auto& [b, j] = byComparison[k];
        const bool equal = !ListTextLess(a, b);
        if ((ranks[std::size_t(i)] == ranks[std::size_t(j)]) != equal) wrongRanks << a + " ~ " + b;
    }
    QLocale::setDefault(before);
    QCOMPARE(Shown(byKeys), Shown(byComparison));
    QCOMPARE(wrongRanks, QStringList());
}

void ListOrderTest::comparisonIsTheCollationOfQt_data()
{
    QTest::addColumn<QString>("locale");
    for (const char* name : kLocales) QTest::newRow(name) << QString(name);
}

void ListOrderTest::comparisonIsTheCollationOfQt()
{
    // Every text against the first hundred (the named ones and a few of the others), both
    // ways: the order is the one QCollator gives without regard to case (C sorting as English
    // does).
    QFETCH(QString, locale);
    const QLocale before;
    QLocale::setDefault(QLocale(locale));
    QCollator collator(locale == "C" ? QLocale(QLocale::English, QLocale::UnitedStates)
                                     : QLocale(locale));
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    const QStringList texts = TrickyTexts();
    QStringList wrong;
    for (int i = 0; i < 100; ++i)
        for (const QString& other : texts)
            for (const auto& [a, b] : {std::pair{texts[i], other}, std::pair{other, texts[i]}})
                if (ListTextLess(a, b) != (collator.compare(a, b) < 0)) wrong << a + " < " + b;
    QLocale::setDefault(before);
    QCOMPARE(wrong, QStringList());
}

void ListOrderTest::listIsAlphabeticalByTheUsersCollation()
{
    const QLocale before;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EditorFixture f;
    // Windows-1252 identifiers: the euro sign, E acute and O diaeresis capitals.
    f.Open(NavaidKind::Vor,
           std::vector<VorRecord>{TestStation("Zed"),
                                  TestStation("\xC9"
                                              "CO"),
                                  TestStation("ABC"), TestStation("\xD6ST"), TestStation("\x80X"),
                                  TestStation("abc")},
           "test.vor");
    QVERIFY(f.window);
    const QString euro("\u20ACX"), eco("\u00C9CO"), ost("\u00D6ST");
    QCOMPARE(Lines(f), (QStringList{euro, "ABC", "abc", eco, ost, "Zed"}));
    // ABC stands before abc as in the file: the first of them shows record 2.
    auto* list = f.window->findChild<QListView*>();
    QCOMPARE(testing::RowAt(list, 1).data(Qt::UserRole).toInt(), 2);

    f.Select("Zed");
    f.Click("cmdEdit");
    f.Type(0, "ecz");
    f.Click("cmdSave");
    QLocale::setDefault(before);
    QCOMPARE(Lines(f), (QStringList{euro, "ABC", "abc", eco, "ECZ", ost}));
    QCOMPARE(testing::CurrentText(list), QString("ECZ"));
    QVERIFY(f.prompts.messages.empty());
}

}  // namespace trwk

QTEST_MAIN(trwk::ListOrderTest)
#include "list_order_test.moc"
