/*
 * Checks how a tabbed task dialog collects its parameter from its pages and how open dialogs are
 * tracked. TestPage answers as its constructor was told and counts the calls it gets, and
 * TestDialog makes the protected entry points callable. Applying walks the pages in tab order,
 * checks and then gathers each, and stops at the first failure. Message boxes are caught by a
 * hook, so the tests never wait for a click and can compare the texts. The last test covers the
 * popup registry, which deletes the dialogs it knows when the views are reset.
 */
#include "OvUiTestFixture.h"

#include "OvPageTaskWidgetBase.h"
#include "OvPopupWidgetMgr.h"
#include "OvSheetTaskBaseDialog.h"
#include "OvTaskParameter.h"
#include "OvUiPrompts.h"

#include <QPointer>
#include <QTabWidget>
#include <QtTest>

namespace {

// A page whose checks answer as told and which writes its tag into the parameter's name.
class TestPage : public OvPageTaskWidgetBase
{
public:
    // ok decides the answer of the check, gathers that of the handover, so a test can make either
    // step fail by itself.
    TestPage(OvSheetTaskBaseDialog* dialog, const QString& tag, bool ok, bool gathers = true)
        : OvPageTaskWidgetBase(dialog), m_tag(tag), m_ok(ok), m_gathers(gathers)
    {
    }
    bool IsParameterOK() override { return m_ok; }
    // Counts the call even when it fails or gets no parameter, so gathered tells whether the page
    // was asked at all. Appending the tag makes the name a record of which pages wrote and in what
    // order: "ab" means the first two.
    bool GetPageParameters(OvTaskParameter* parameter) override
    {
        ++gathered;
        if (parameter && m_gathers)
            parameter->SetName(parameter->GetName() + m_tag);
        return m_gathers;
    }
    void RefreshData() override { ++refreshed; }
    int gathered = 0;
    int refreshed = 0;

private:
    QString m_tag;
    bool m_ok;
    bool m_gathers;
};

// Lifts OnApply() and accept() to public so that the tests can call them directly, and inherits
// the base constructors.
class TestDialog : public OvSheetTaskBaseDialog
{
public:
    using OvSheetTaskBaseDialog::OnApply;
    using OvSheetTaskBaseDialog::accept;
    using OvSheetTaskBaseDialog::OvSheetTaskBaseDialog;
};

} // namespace

class TestTaskDialog : public QObject
{
    Q_OBJECT

    QStringList m_boxes;

private slots:
    // Installed once for the whole run. Each box becomes a "kind|title|text" string and is
    // answered with Ok at once, since a real modal box would block the test.
    void initTestCase()
    {
        OvUiPrompts::SetMessageBoxHook([this](OvUiPrompts::EBoxKind kind, QWidget*, const QString& title,
                                              const QString& text, QMessageBox::StandardButtons) {
            m_boxes << QStringLiteral("%1|%2|%3").arg(kind).arg(title, text);
            return QMessageBox::Ok;
        });
    }

    void init() { m_boxes.clear(); }

    // current is the tab shown after applying, and written is the parameter's name.
    void pagesAreCheckedInOrder_data()
    {
        QTest::addColumn<QList<bool>>("ok");
        QTest::addColumn<QList<bool>>("gathers");
        QTest::addColumn<bool>("result");
        QTest::addColumn<int>("current");
        QTest::addColumn<QString>("written");
        QTest::addColumn<bool>("warned");
        // A dialog without pages applies successfully, and -1 is what QTabWidget gives as current
        // index when it has no tabs.
        QTest::newRow("no pages") << QList<bool>{} << QList<bool>{} << true << -1 << "" << false;
        QTest::newRow("all pass") << QList<bool>{true, true, true} << QList<bool>{true, true, true} << true << 0 << "abc"
                                  << false;
        // The first page has handed over its "a" before the second is checked, and that text stays
        // in the parameter: a failed apply does not undo earlier pages.
        QTest::newRow("second refuses") << QList<bool>{true, false, true} << QList<bool>{true, true, true} << false << 1
                                        << "a" << true;
        // Failing at the handover also stops on that page and returns false, but without a message
        // box. Only a refused check shows one.
        QTest::newRow("third cannot hand over") << QList<bool>{true, true, true} << QList<bool>{true, true, false}
                                                << false << 2 << "ab" << false;
    }

    void pagesAreCheckedInOrder()
    {
        QFETCH(QList<bool>, ok);
        QFETCH(QList<bool>, gathers);
        QFETCH(bool, result);
        QFETCH(int, current);
        QFETCH(QString, written);
        QFETCH(bool, warned);
        OvTaskParameter parameter;
        TestDialog dialog(&parameter);
        QList<TestPage*> pages;
        for (int i = 0; i < ok.size(); ++i) {
            // Tags run a, b, c by position, which gives the names in the table.
            pages << new TestPage(&dialog, QString(QChar('a' + i)), ok[i], gathers[i]);
            dialog.AddPage(pages.last(), QStringLiteral("page %1").arg(i));
        }
        QCOMPARE(dialog.OnApply(), result);
        QCOMPARE(parameter.GetName(), written);
        QCOMPARE(dialog.GetTabWidget()->currentIndex(), current);
        QCOMPARE(m_boxes, warned ? QStringList{"2|OvExplorer2009.12|Getting parameter error!"} : QStringList{});
        // Pages after the failing one are not asked.
        for (int i = current + 1; !result && i < pages.size(); ++i)
            QCOMPARE(pages[i]->gathered, 0);
    }

    // The one box shows that the unmodified base class already refuses at the check, so a page
    // class has to override it to be usable.
    void basePageAlwaysFails()
    {
        OvTaskParameter parameter;
        TestDialog dialog(&parameter);
        dialog.AddPage(new OvPageTaskWidgetBase(&dialog), QStringLiteral("base"));
        QVERIFY(!dialog.OnApply());
        QCOMPARE(m_boxes.size(), 1);
    }

    void refusingDialogStaysOpen()
    {
        OvTaskParameter parameter;
        TestDialog dialog(&parameter);
        dialog.AddPage(new TestPage(&dialog, QStringLiteral("x"), false), QStringLiteral("only"));
        dialog.show();
        // accept() applies the pages first and must not close the dialog when one refuses. The
        // result then keeps its initial value, Rejected.
        dialog.accept();
        QVERIFY(dialog.isVisible());
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
    }

    void gatherAndRefresh()
    {
        OvTaskParameter parameter;
        TestDialog dialog(&parameter);
        auto* first = new TestPage(&dialog, QStringLiteral("1"), true);
        auto* second = new TestPage(&dialog, QStringLiteral("2"), true);
        // Before it is a tab the page reaches the parameter through its parent; after, it does not.
        QCOMPARE(first->GetTaskParameter(), &parameter);
        dialog.AddPage(first, QStringLiteral("one"));
        dialog.AddPage(second, QStringLiteral("two"));
        QCOMPARE(first->GetTaskParameter(), nullptr);
        QCOMPARE(first->GetTaskDialog(), &dialog);

        // A null parameter is refused before the page is asked, hence the count of 0.
        QVERIFY(!dialog.GatherPageParameter(nullptr, 0));
        QCOMPARE(first->gathered, 0);
        // Gathers from the page at index 1 alone, so the name is "2" and not "12". Index 5 is out
        // of range for two pages and gives false.
        QVERIFY(dialog.GatherPageParameter(&parameter, 1));
        QCOMPARE(parameter.GetName(), QStringLiteral("2"));
        QVERIFY(!dialog.GatherPageParameter(&parameter, 5));

        // Adding pages may already have caused refreshes, so the test counts from here. Switching
        // to the tab must add exactly one.
        const int before = second->refreshed;
        dialog.GetTabWidget()->setCurrentIndex(1);
        QCOMPARE(second->refreshed, before + 1);
    }

    void registryClosesDialogs()
    {
        OvPopupWidgetMgr* popups = GetPopupWidgetMgr();
        QVERIFY(popups);
        OvTaskParameter parameter;
        // The dialog registers itself when constructed. Resetting the views then deletes it, which
        // the QPointer shows.
        QPointer<TestDialog> dialog = new TestDialog(&parameter);
        QVERIFY(popups->GetWidgets().contains(dialog.data()));
        GetViewsManager()->ResetViews();
        QVERIFY(dialog.isNull());
        // The registry is fetched again after the reset, and popups is no longer used, so the test
        // does not rely on the same manager surviving.
        QVERIFY(GetPopupWidgetMgr()->GetWidgets().isEmpty());

        // A dialog deleted by its owner leaves the registry.
        auto* second = new TestDialog(&parameter);
        QVERIFY(GetPopupWidgetMgr()->GetWidgets().contains(second));
        delete second;
        QVERIFY(GetPopupWidgetMgr()->GetWidgets().isEmpty());

        QWidget widget;
        GetPopupWidgetMgr()->RegisterWidget(&widget);
        // Registering twice must leave one entry, or a single unregister would not empty the list.
        // The widget is on the stack, so it has to be out of the registry before the function
        // ends.
        GetPopupWidgetMgr()->RegisterWidget(&widget);
        GetPopupWidgetMgr()->UnregisterWidget(&widget);
        QVERIFY(GetPopupWidgetMgr()->GetWidgets().isEmpty());
    }
};

OV_UI_TEST_MAIN(TestTaskDialog)
#include "tst_taskdialog.moc"
