#include "OvUiTestFixture.h"
#include "OvNumberFieldTesting.h"

#include "OvColorSelector.h"
#include "OvDlgSceneSetting.h"
#include "OvGlSceneObjectsMgr.h"
#include "OvGlSceneViewer.h"

#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QMdiArea>
#include <QMimeData>
#include <QPushButton>
#include <QSpinBox>
#include <QWindow>
#include <QtTest>

namespace {
// A view with a plain scene that counts its paints.
class OvSettingViewer : public OvGlSceneViewer
{
public:
    OvSettingViewer() : OvGlSceneViewer(nullptr, nullptr), m_scene(std::make_unique<OvGlSceneObjectsMgr>())
    {
        m_pSceneObjectsMgr = m_scene.get();
        resize(100, 100);
    }
    int paints = 0;

protected:
    void paintGL() override { ++paints; }

private:
    std::unique_ptr<OvGlSceneObjectsMgr> m_scene;
};

template <typename T>
T* child(QWidget* parent, const char* name)
{
    return parent->findChild<T*>(QLatin1String(name));
}
} // namespace

class TestSceneSetting : public QObject
{
    Q_OBJECT

private slots:
    void init() { GetViewsManager()->ResetViews(); }

    // The line widths read by the number fields' rule in every locale, and the view gets
    // the number read.
    void spinBoxesInEveryLocale_data() { ovAddSpinRows(); }
    void spinBoxesInEveryLocale()
    {
        const OvSpinRow row = ovSpinRow();
        OvUiTestProject project;
        OvTestMainWindow main;
        OvSettingViewer viewer;
        OvGlSceneSettingInfo* info = viewer.GetSceneObjectsMgr()->GetSceneSettingInfo();
        OvDlgSceneSetting* dialog = nullptr;
        {
            OvDefaultLocale scope(row.locale);
            dialog = OvDlgSceneSetting::ShowSceneSetting(&viewer, 1, 2);
        }
        QVERIFY(dialog);
        const QHash<QString, const int*> given{{QStringLiteral("SpAxisWidth"), &info->m_nAxisLineWidth},
                                               {QStringLiteral("SpBndBoxWidth"), &info->m_nBoundBoxLineWidth}};
        const int taken = ovCheckSpinBoxes(dialog, row, [&](QAbstractSpinBox* box, double read) {
            QVERIFY(given.contains(box->objectName()));
            QCOMPARE(*given.value(box->objectName()), int(read));
        });
        QCOMPARE(taken, row.IntegersTaken(2));
        QPointer<OvDlgSceneSetting> guard = dialog;
        emit child<QPushButton>(dialog, "BtnClose")->released();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard);
    }

    // A width typed into the box is drawn at once. A text the box refuses, typed or pasted
    // over that width or into the box emptied of it ("2,000"), brings that width back, not
    // the number on its way ("2") nor the width the box had before; only a refused text that
    // goes on from the width typed ("6,000") takes it back too. A text dropped on the box is
    // not taken: the box keeps the width and its text.
    void refusedTextBringsBackTheWidthTypedBefore_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<int>("between");
        QTest::addColumn<QString>("entry");
        QTest::addColumn<QString>("refused");
        QTest::addColumn<int>("held");
        const QStringList locales = ovFieldLocales() << QStringLiteral("en_US");
        const QString thousands = QStringLiteral("2,000");
        const QString keys = QStringLiteral("keys");
        for (const QString& locale : locales) {
            QTest::addRow("%s 2,000 typed over 6", qPrintable(locale))
                << locale << int(Qt::Key_A) << keys << thousands << 6;
            QTest::addRow("%s 2,000 typed after 6 was emptied", qPrintable(locale))
                << locale << int(Qt::Key_Backspace) << keys << thousands << 6;
            QTest::addRow("%s ,000 typed after 6", qPrintable(locale))
                << locale << 0 << keys << QStringLiteral(",000") << 3;
            QTest::addRow("%s 2,000 pasted over 6", qPrintable(locale))
                << locale << int(Qt::Key_A) << QStringLiteral("paste") << thousands << 6;
            QTest::addRow("%s 2,000 middle-clicked after 6 was emptied", qPrintable(locale))
                << locale << int(Qt::Key_Backspace) << QStringLiteral("middle") << thousands << 6;
            QTest::addRow("%s 2,000 dropped on 6", qPrintable(locale))
                << locale << int(Qt::Key_A) << QStringLiteral("drop") << thousands << 6;
        }
    }
    // The dialog applies a width as it changes and has no OK to refuse one: a width past the
    // box's range is put back at once to the one before the edit, applied and shown, with the
    // reason; the box never shows a width other than the one drawn.
    void widthPastTheRangeIsPutBackAtOnce()
    {
        OvUiTestProject project;
        OvTestMainWindow main;
        OvSettingViewer viewer;
        OvGlSceneSettingInfo* info = viewer.GetSceneObjectsMgr()->GetSceneSettingInfo();
        info->m_nAxisLineWidth = 3;
        OvDlgSceneSetting* dialog = OvDlgSceneSetting::ShowSceneSetting(&viewer, 1, 2);
        QVERIFY(dialog);
        auto* box = child<QSpinBox>(dialog, "SpAxisWidth");
        box->setFocus();
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QStringLiteral("10"));
        QCOMPARE(info->m_nAxisLineWidth, 10);
        QTest::keyClicks(box, QStringLiteral("0"));
        QCOMPARE(box->text(), QStringLiteral("3"));
        QCOMPARE(box->value(), 3);
        QCOMPARE(info->m_nAxisLineWidth, 3);
        QVERIFY(box->hasAcceptableInput());
        QCOMPARE(main.statusBar()->currentMessage(), QStringLiteral("\"100\" is outside the range from 1 to 64."));
        // A text that reads as no number shows none: it is kept, refused, as in any box.
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QStringLiteral("2,000"));
        QCOMPARE(box->text(), QStringLiteral("2,000"));
        QCOMPARE(info->m_nAxisLineWidth, 3);
    }

    void refusedTextBringsBackTheWidthTypedBefore()
    {
        QFETCH(QString, locale);
        QFETCH(int, between);
        QFETCH(QString, entry);
        QFETCH(QString, refused);
        QFETCH(int, held);
        QClipboard* clipboard = QGuiApplication::clipboard();
        if (entry == QLatin1String("middle") && !clipboard->supportsSelection())
            QSKIP("no selection clipboard on this platform");
        OvUiTestProject project;
        OvTestMainWindow main;
        OvSettingViewer viewer;
        OvGlSceneSettingInfo* info = viewer.GetSceneObjectsMgr()->GetSceneSettingInfo();
        info->m_nAxisLineWidth = 3;
        OvDlgSceneSetting* dialog = nullptr;
        {
            OvDefaultLocale scope(locale);
            dialog = OvDlgSceneSetting::ShowSceneSetting(&viewer, 1, 2);
        }
        QVERIFY(dialog);
        auto* box = child<QSpinBox>(dialog, "SpAxisWidth");
        QCOMPARE(box->value(), 3);
        QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(box, QStringLiteral("6"));
        QCOMPARE(info->m_nAxisLineWidth, 6);
        // Select all, or empty the box; or go on typing after the 6.
        if (between == Qt::Key_A)
            QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
        else if (between != 0)
            QTest::keyClick(box, Qt::Key(between));
        auto* edit = box->findChild<QLineEdit*>();
        if (entry == QLatin1String("paste")) {
            // As the context menu's Paste does.
            clipboard->setText(refused);
            edit->paste();
        } else if (entry == QLatin1String("middle")) {
            clipboard->setText(refused, QClipboard::Selection);
            QTest::mouseClick(edit, Qt::MiddleButton, Qt::NoModifier, edit->rect().center());
        } else if (entry == QLatin1String("drop")) {
            // As a user's drag comes: to the window under the pointer, which hands it to the
            // widget there that takes drops, and the drop follows only a drag taken.
            QWidget* top = box->window();
            QVERIFY(QTest::qWaitForWindowExposed(top));
            QMimeData data;
            data.setText(refused);
            const QPoint at = edit->mapTo(top, edit->rect().center());
            QCOMPARE(top->childAt(at), edit);
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(top->windowHandle(), &enter);
            QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(top->windowHandle(), &move);
            if (move.isAccepted()) {
                QDropEvent drop(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(top->windowHandle(), &drop);
            } else {
                QDragLeaveEvent leave;
                QApplication::sendEvent(top->windowHandle(), &leave);
            }
            QCOMPARE(box->text(), QStringLiteral("6"));
        } else {
            QTest::keyClicks(box, refused);
        }
        if (entry != QLatin1String("drop")) {
            QVERIFY(!box->hasAcceptableInput());
            QVERIFY(box->text().endsWith(refused));
        }
        QCOMPARE(box->value(), held);
        QCOMPARE(info->m_nAxisLineWidth, held);
        dialog->close();
    }

    void showsAndEditsTheSettings()
    {
        OvUiTestProject project;
        OvTestMainWindow main;
        OvSettingViewer viewer;
        OvGlSceneSettingInfo* info = viewer.GetSceneObjectsMgr()->GetSceneSettingInfo();
        info->m_nBkColor = OvGlSceneSettingInfo::FromColor(QColor(10, 20, 30));
        info->m_nAxisLineWidth = 3;
        info->m_bLighting = false;
        viewer.show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer, 60000));

        OvDlgSceneSetting* dialog = OvDlgSceneSetting::ShowSceneSetting(&viewer, 1, 2);
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), QStringLiteral("Scene Setting"));
        QCOMPARE(child<OvColorSelector>(dialog, "BtnBkColor")->GetColor(), QColor(10, 20, 30));
        QCOMPARE(child<QSpinBox>(dialog, "SpAxisWidth")->value(), 3);
        QVERIFY(!child<QCheckBox>(dialog, "ChkEnableLighting")->isChecked());
        QCOMPARE(child<QCheckBox>(dialog, "ChkEnableLighting")->text(), QStringLiteral("Enalbe Lighting"));
        for (const char* name : {"CmbLinePattern", "CmbBndBoxPattern"}) {
            QVERIFY(!child<QComboBox>(dialog, name)->isEnabled());
            QCOMPARE(child<QComboBox>(dialog, name)->count(), 0);
        }
        QVERIFY(GetMdiWindowsManager() == nullptr || GetMdiWindowsManager()->GetMdiSubWidgets().contains(dialog));

        // A new background repaints the view at once.
        QCoreApplication::processEvents();
        const int before = viewer.paints;
        emit child<OvColorSelector>(dialog, "BtnBkColor")->SigColorSelected(QColor(200, 100, 50));
        QCOMPARE(info->m_nBkColor, quint64(200 + 256 * 100 + 65536 * 50));
        QTRY_VERIFY(viewer.paints > before);

        child<QSpinBox>(dialog, "SpBndBoxWidth")->setValue(5);
        QCOMPARE(info->m_nBoundBoxLineWidth, 5);
        // Enter in a width box takes its number and presses no button: no colour palette
        // drops, the lighting stays, the dialog stays open.
        auto* axisWidth = child<QSpinBox>(dialog, "SpAxisWidth");
        axisWidth->setFocus();
        axisWidth->clear();
        QTest::keyClicks(axisWidth, QStringLiteral("4"));
        QTest::keyClick(axisWidth, Qt::Key_Return);
        QCOMPARE(info->m_nAxisLineWidth, 4);
        QCOMPARE(QApplication::activePopupWidget(), nullptr);
        QVERIFY(dialog->isVisible());
        child<QCheckBox>(dialog, "ChkEnableLighting")->setChecked(true);
        QVERIFY(info->m_bLighting);

        const float intensity = info->m_fLightIntensity;
        for (const char* name : {"BtIncrease", "BtIncrease", "BtDecrease", "BtDecrease"})
            emit child<QPushButton>(dialog, name)->released();
        QVERIFY(qAbs(info->m_fLightIntensity - intensity) < 1e-5f);
        emit child<QPushButton>(dialog, "BtIncrease")->released();
        emit child<QPushButton>(dialog, "BtResetLight")->released();
        QCOMPARE(info->m_fLightIntensity, 1.0f);

        // The same view gets the same dialog; closing deletes it.
        QCOMPARE(OvDlgSceneSetting::ShowSceneSetting(&viewer, 1, 2), dialog);
        QPointer<OvDlgSceneSetting> guard = dialog;
        emit child<QPushButton>(dialog, "BtnClose")->released();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!guard);
    }

    // A maximised tab keeps its dialog while the dialog has the focus; another tab hides it.
    void followsItsWindow()
    {
        OvUiTestProject project;
        OvTestMainWindow main;
        main.resize(800, 600);
        main.show();
        QVERIFY(QTest::qWaitForWindowExposed(&main));
        OvWindowBase* first = GetMdiWindowsManager()->SlotCreateWindow(1001, 7);
        QVERIFY(first);
        OvSettingViewer viewer;
        OvDlgSceneSetting* dialog = OvDlgSceneSetting::ShowSceneSetting(&viewer, 7, 8);
        QVERIFY(QTest::qWaitForWindowExposed(dialog));
        first->showMaximized();
        main.GetMdiArea()->setActiveSubWindow(first);
        QCoreApplication::processEvents();
        dialog->activateWindow();
        // Once the dialog has the focus, what its window's loss of it asked for is done.
        QVERIFY(QTest::qWaitForWindowActive(dialog));
        QCoreApplication::sendPostedEvents();
        QVERIFY(dialog->isVisible());

        OvWindowBase* second = GetMdiWindowsManager()->SlotCreateWindow(1001, 9);
        QVERIFY(second);
        // The user goes back to the main window and picks the other tab.
        main.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&main));
        second->showMaximized();
        main.GetMdiArea()->setActiveSubWindow(second);
        QCOMPARE(main.GetMdiArea()->currentSubWindow(), second);
        QTRY_VERIFY(!dialog->isVisible());

        main.GetMdiArea()->setActiveSubWindow(first);
        QCOMPARE(OvDlgSceneSetting::ShowSceneSetting(&viewer, 7, 8), dialog);
        QVERIFY(dialog->isVisible());
        first->showMinimized();
        QTRY_VERIFY(!dialog->isVisible());
    }
};

OV_UI_TEST_MAIN(TestSceneSetting)
#include "tst_scenesetting.moc"
