// The programs' window icon: the icon theme's when it has one under the program's name, else
// the one built into the program, at every size the panels and title bars take.
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QIcon>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>

#include "ui/shell/program.h"

using namespace trwk;

Q_DECLARE_METATYPE(trwk::NavaidKind)

class ProgramIconTest : public QObject {
    Q_OBJECT

private slots:
    // No icon theme of the machine (an installed package's icons) takes part.
    void init()
    {
        QIcon::setThemeSearchPaths({noThemes.path()});
        QIcon::setFallbackSearchPaths({noThemes.path()});
        QIcon::setThemeName("none");
        QIcon::setFallbackThemeName("none");
    }

    void builtInWithoutATheme_data()
    {
        QTest::addColumn<NavaidKind>("kind");
        QTest::addColumn<QString>("name");
        QTest::newRow("ILS") << NavaidKind::Ils << "org.tarnwick2000.trwkils";
        QTest::newRow("VOR") << NavaidKind::Vor << "org.tarnwick2000.trwkvor";
        QTest::newRow("NDB") << NavaidKind::Ndb << "org.tarnwick2000.trwkndb";
    }
    void builtInWithoutATheme()
    {
        QFETCH(NavaidKind, kind);
        QFETCH(QString, name);
        const QIcon icon = ProgramIcon(kind);
        QVERIFY(!icon.isNull());
        for (const int size : {16, 24, 32, 48, 64, 128, 256})
            QVERIFY2(icon.availableSizes().contains(QSize(size, size)),
                     qPrintable(QString::number(size)));
        // The built-in pictures are the program's own, not another program's (compared as a
        // pixmap holds them, premultiplied).
        const auto picture = [](const QIcon& shown) {
            return shown.pixmap(48).toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
        };
        const QImage own = QImage(":/icons/48/" + name + ".png")
                               .convertToFormat(QImage::Format_ARGB32_Premultiplied);
        QCOMPARE(picture(icon), own);
        const NavaidKind other = kind == NavaidKind::Ils ? NavaidKind::Vor : NavaidKind::Ils;
        QVERIFY(picture(ProgramIcon(other)) != own);
    }

    // An icon theme that has the program's icon (the installed package's) comes first.
    void theThemesIconFirst()
    {
        QTemporaryDir themes;
        const QString theme = themes.filePath("test");
        QVERIFY(QDir().mkpath(theme + "/22x22/apps"));
        QFile index(theme + "/index.theme");
        QVERIFY(index.open(QIODevice::WriteOnly));
        index.write(
            "[Icon Theme]\nName=test\nDirectories=22x22/apps\n\n"
            "[22x22/apps]\nSize=22\nType=Fixed\n");
        index.close();
        QImage red(22, 22, QImage::Format_ARGB32_Premultiplied);
        red.fill(Qt::red);
        QVERIFY(red.save(theme + "/22x22/apps/org.tarnwick2000.trwkvor.png"));
        QIcon::setThemeSearchPaths({themes.path()});
        QIcon::setThemeName("test");
        const QIcon icon = ProgramIcon(NavaidKind::Vor);
        QCOMPARE(icon.name(), QString("org.tarnwick2000.trwkvor"));
        QCOMPARE(icon.pixmap(22).toImage().pixelColor(11, 11), QColor(Qt::red));
        // The other programs, which the theme lacks, keep their own.
        QVERIFY(ProgramIcon(NavaidKind::Ndb).availableSizes().contains(QSize(256, 256)));
    }

private:
    QTemporaryDir noThemes;
};

QTEST_MAIN(ProgramIconTest)
#include "program_icon_test.moc"
