/*
 * Checks the button row, the apply and close behaviour, the layout and the page handling of
 * OvBaseDialog and OvSheetDialogBase. Each test builds its own dialog, finds buttons by their
 * label, clicks or resizes, and compares what the dialog then shows. Small subclasses record calls
 * to OnApply or open up a slot for direct calls. Functions ending in _data supply rows, and Qt
 * Test runs the test of the same name once for each row.
 */
#include "OvBaseDialog.h"
#include "OvSheetDialogBase.h"

#include <QBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QtTest>

namespace
{

// Searches all descendants, hidden buttons included, for an exact label. Gives null when none
// matches, and callers use the result unchecked, so a changed label in the dialogs crashes these
// tests rather than failing them.
QPushButton* button(QWidget* dialog, const QString& text)
{
    for (QPushButton* b : dialog->findChildren<QPushButton*>())
        if (b->text() == text)
            return b;
    return nullptr;
}

// Counts the calls to OnApply and answers them with a result the test picks beforehand. The member
// result hides QDialog::result(), so reading the dialog code needs a cast to QDialog.
class ApplyDialog : public OvBaseDialog
{
public:
    bool result = true;
    int applied = 0;
    // Starts as true, so a test expecting false also fails if OnApply never ran.
    bool okEnabledDuringApply = true;

protected:
    bool OnApply() override
    {
        ++applied;
        okEnabledDuringApply = button(this, QStringLiteral("OK"))->isEnabled();
        return result;
    }
};

// The using declaration makes the slot public, so that sheetPages can call it directly.
class SheetDialog : public OvSheetDialogBase
{
public:
    using OvSheetDialogBase::slotCurrentPageActived;
};

} // namespace

class TestBaseDialogs : public QObject
{
    Q_OBJECT

private slots:
    void visibleButtons();
    void buttonsCarryIcons();
    void okAppliesAndClosesOnlyOnSuccess_data();
    void okAppliesAndClosesOnlyOnSuccess();
    void applyKeepsDialogOpen();
    void cancelRejects();
    void buttonsShareWidestWidth();
    void contentStandsAboveButtons();
    void sheetFirstResize_data();
    void sheetFirstResize();
    void sheetPages();
};

void TestBaseDialogs::visibleButtons()
{
    OvBaseDialog plain;
    plain.show();
    QVERIFY(button(&plain, "OK")->isVisible());
    QVERIFY(button(&plain, "Cancel")->isVisible());
    QVERIFY(!button(&plain, "Apply")->isVisible());
    QVERIFY(!button(&plain, "Help")->isVisible());
    QVERIFY(!plain.HandleHelper());

    // Checked before OK is hidden below, as hiding it must also take the default away.
    QVERIFY(button(&plain, "OK")->isDefault());

    plain.SetHelpVisible(true);
    plain.SetOkVisible(false);
    QVERIFY(button(&plain, "Help")->isVisible());
    QVERIFY(!button(&plain, "OK")->isVisible());
    // With OK and Apply both hidden, Enter has no button to press: none hidden is the default.
    for (QPushButton* hidden : plain.findChildren<QPushButton*>()) {
        if (hidden->isHidden())
            QVERIFY2(!hidden->isDefault(), qPrintable(hidden->text()));
    }

    OvSheetDialogBase sheet;
    sheet.show();
    QVERIFY(button(&sheet, "OK")->isVisible());
    QVERIFY(button(&sheet, "Cancel")->isVisible());
    QVERIFY(button(&sheet, "Apply")->isVisible());
    QVERIFY(!button(&sheet, "Help")->isVisible());
}

void TestBaseDialogs::buttonsCarryIcons()
{
    OvBaseDialog dialog;
    for (const char* text : {"OK", "Cancel", "Apply", "Help"})
        QVERIFY2(!button(&dialog, text)->icon().isNull(), text);
}

void TestBaseDialogs::okAppliesAndClosesOnlyOnSuccess_data()
{
    QTest::addColumn<bool>("result");
    QTest::newRow("apply fails") << false;
    QTest::newRow("apply succeeds") << true;
}

void TestBaseDialogs::okAppliesAndClosesOnlyOnSuccess()
{
    QFETCH(bool, result);
    ApplyDialog dialog;
    dialog.result = result;
    // A failed apply leaves the dialog open with its code still at Rejected, which is 0, the value
    // a QDialog starts with.
    const int expectedCode = result ? int(QDialog::Accepted) : int(QDialog::Rejected);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QSignalSpy accepted(&dialog, &QDialog::accepted);

    QTest::mouseClick(button(&dialog, "OK"), Qt::LeftButton);
    QCOMPARE(dialog.applied, 1);
    // OK must be disabled while OnApply runs, and both buttons enabled again afterwards, whether
    // or not the apply succeeded.
    QVERIFY(!dialog.okEnabledDuringApply);
    QCOMPARE(dialog.isVisible(), !result);
    QCOMPARE(accepted.count(), result ? 1 : 0);
    QCOMPARE(static_cast<QDialog&>(dialog).result(), expectedCode);
    QVERIFY(button(&dialog, "OK")->isEnabled());
    QVERIFY(button(&dialog, "Apply")->isEnabled());
}

void TestBaseDialogs::applyKeepsDialogOpen()
{
    ApplyDialog dialog;
    // A plain OvBaseDialog hides Apply, so it has to be shown before it can be clicked.
    dialog.SetApplyVisible(true);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QTest::mouseClick(button(&dialog, "Apply"), Qt::LeftButton);
    QCOMPARE(dialog.applied, 1);
    QVERIFY(dialog.isVisible());
}

void TestBaseDialogs::cancelRejects()
{
    ApplyDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QSignalSpy rejected(&dialog, &QDialog::rejected);
    QTest::mouseClick(button(&dialog, "Cancel"), Qt::LeftButton);
    QCOMPARE(rejected.count(), 1);
    // Cancel must close the dialog without going through OnApply.
    QCOMPARE(dialog.applied, 0);
    QVERIFY(!dialog.isVisible());
}

void TestBaseDialogs::buttonsShareWidestWidth()
{
    OvSheetDialogBase dialog;
    button(&dialog, "Cancel")->setText(QStringLiteral("A much longer cancel text"));
    dialog.show();
    const int width = button(&dialog, "A much longer cancel text")->width();
    QVERIFY(width > 0);
    for (QPushButton* b : dialog.findChildren<QPushButton*>()) {
        // Equal minimum and maximum mean a fixed width. The loop covers the hidden Help button
        // too, so one shown later lines up with the rest.
        QCOMPARE(b->minimumWidth(), width);
        QCOMPARE(b->maximumWidth(), width);
    }
    QVERIFY(width >= button(&dialog, "Apply")->sizeHint().width());
}

void TestBaseDialogs::contentStandsAboveButtons()
{
    OvBaseDialog dialog;
    auto* label = new QLabel(QStringLiteral("content"));
    // Index 0 puts the label ahead of what the dialog has already placed in its layout, the
    // buttons among it.
    dialog.GetWidgetLayout()->insertWidget(0, label);
    dialog.show();
    QVERIFY(label->geometry().bottom() < button(&dialog, "OK")->geometry().top());
    QCOMPARE(dialog.GetButtonLayout()->indexOf(button(&dialog, "OK")), 1);
    QVERIFY(dialog.width() >= 300);
    QVERIFY(dialog.height() >= 400);
}

void TestBaseDialogs::sheetFirstResize_data()
{
    QTest::addColumn<QSize>("first");
    QTest::addColumn<QSize>("expected");
    // Height over width is 500 / 400 = 1.25, above 0.9, so the width grows to 500 / 0.9 = 555.5,
    // cut to 555, and the height stays.
    QTest::newRow("tall is widened") << QSize(400, 500) << QSize(555, 500);
    QTest::newRow("wide is kept") << QSize(500, 400) << QSize(500, 400);
    // 450 / 500 is exactly 0.9: the limit itself still counts as wide enough.
    QTest::newRow("ratio 0.9 is kept") << QSize(500, 450) << QSize(500, 450);
}

void TestBaseDialogs::sheetFirstResize()
{
    QFETCH(QSize, first);
    QFETCH(QSize, expected);
    OvSheetDialogBase dialog;
    dialog.resize(first);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    // Retries while events are processed, since the widened size may arrive only after the window
    // is shown.
    QTRY_COMPARE(dialog.size(), expected);

    // Later resizes are left alone, whatever their shape.
    dialog.resize(400, 600);
    // At 600 / 400 = 1.5 this shape would be widened to 666 if the first-resize rule still
    // applied. The size is compared again after pending events, to catch a late correction.
    QTRY_COMPARE(dialog.size(), QSize(400, 600));
    // Whatever the resize asked for has come.
    QCoreApplication::processEvents();
    QCOMPARE(dialog.size(), QSize(400, 600));
}

void TestBaseDialogs::sheetPages()
{
    SheetDialog dialog;
    auto* first = new QLabel(QStringLiteral("one"));
    auto* second = new QLabel(QStringLiteral("two"));
    // AddPage returns the number of pages after the call: 1, then 2, and still 2 for a null page,
    // which adds no tab.
    QCOMPARE(dialog.AddPage(first, QStringLiteral("First")), 1);
    QCOMPARE(dialog.AddPage(second, QIcon(), QStringLiteral("Second")), 2);
    QCOMPARE(dialog.AddPage(nullptr, QStringLiteral("None")), 2);

    QTabWidget* tabs = dialog.GetTabWidget();
    QCOMPARE(tabs->tabText(0), QStringLiteral("First"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Second"));
    // Adding a page puts it under the tab widget, so the labels made with new are deleted along
    // with the dialog.
    QVERIFY(first->parentWidget() && tabs->isAncestorOf(first));

    dialog.slotCurrentPageActived(1);
    QCOMPARE(tabs->currentWidget(), second);
    // There is no page 5, so the current tab must stay at index 1.
    dialog.slotCurrentPageActived(5);
    QCOMPARE(tabs->currentIndex(), 1);
    // Calling by name works only while the function is a registered slot. SheetDialog has no
    // Q_OBJECT, so the name is found through the base class's meta-object.
    QVERIFY(QMetaObject::invokeMethod(&dialog, "slotCurrentPageActived", Q_ARG(int, 0)));
    QCOMPARE(tabs->currentWidget(), first);
}

// Supplies main() with the application object that widgets need. The moc file is included below
// because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestBaseDialogs)
#include "test_basedialogs.moc"
