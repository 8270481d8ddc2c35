// The lock that keeps the main window disabled while a command's dialog or window is open.
#include "ui/support/main_window_lock.h"

#include <QTest>
#include <QWidget>

using namespace trwk;

class MainWindowLockTest : public QObject {
    Q_OBJECT

private slots:
    void givesTheWindowBackWhenTheLastLockGoes()
    {
        QWidget main;
        main.show();
        {
            MainWindowLock command(&main);
            QVERIFY(!main.isEnabled());
            {
                const MainWindowLock window(&main);
                command.Release();
                // Another lock still holds it.
                QVERIFY(!main.isEnabled());
            }
            QVERIFY(main.isEnabled());
            command.Hold();
            QVERIFY(!main.isEnabled());
        }
        QVERIFY(main.isEnabled());
        QVERIFY(QTest::qWaitForWindowActive(&main));
    }

    void ownWindowStaysEnabledAndAMinimisedMainWindowComesBack()
    {
        QWidget main;
        main.show();
        auto* own = new QWidget(&main, Qt::Window);
        own->show();
        {
            const MainWindowLock lock(&main, own);
            QVERIFY(!main.isEnabled());
            QVERIFY(own->isEnabled());
            main.showMinimized();
        }
        QVERIFY(main.isEnabled());
        QVERIFY(!main.isMinimized());
    }

    void activatingTheDisabledMainWindowActivatesTheOwnWindow()
    {
        QWidget main;
        main.show();
        auto* own = new QWidget(&main, Qt::Dialog);
        own->show();
        const MainWindowLock lock(&main, own);
        QVERIFY(QTest::qWaitForWindowActive(own));
        // A click on the main window: the window system activates it, a moment later.
        main.activateWindow();
        QTest::qWait(50);
        QTRY_VERIFY(own->isActiveWindow());
    }
};

QTEST_MAIN(MainWindowLockTest)
#include "main_window_lock_test.moc"
