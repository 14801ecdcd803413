/*
 * Drives the surface transform commands the way a user would: a scene holds one source surface, a
 * command is started by slot name, direct call or menu entry, and a dialog hook answers the prompt
 * it opens. The hook and the tests share the fixture's fields: a test sets the answer first, runs
 * the command, then reads back what the prompt showed or refused. Results are looked up in the
 * scene by the order in which they were made, so a refused command must leave that count
 * unchanged. The default scene has 12 nodes, the values 0, 10 .. 100 and a last one that is blank,
 * and the expected numbers follow from these.
 */
#include "OvTransformTestSupport.h"

#include "OvDlgCalSurfaceValue.h"
#include "OvMenuAgencyDataObjValueSubstitution.h"
#include "OvMenuAgencyFactory.h"
#include "OvNumberFieldTesting.h"
#include "OvPluginTaskObject.h"
#include "OvSurfaceAlteration.h"
#include "OvSurfaceTransformPlugin.h"
#include "OvTaskGridDataGridObjAlteration.h"
#include "OvTextureSurface.h"
#include "OvUiPrompts.h"
#include "OvValuePrompt.h"

#include <QLineEdit>
#include <QRegularExpression>
#include <QtTest>

#include <cmath>

#include "../../runtime/OvFileSizeLimit.h"

// The entry function that Qt generates for a plugin. Declaring it with C linkage lets the test
// call it directly, with no QPluginLoader.
extern "C" QObject* qt_plugin_instance();

namespace {

// Lists the entries in menu order with "-" for a separator, so a comparison also catches a moved
// entry or a lost separator.
QStringList texts(QMenu* menu)
{
    QStringList list;
    for (QAction* action : menu->actions())
        list << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return list;
}

// Looks only at the direct entries of menu, and the title must match with its "&". Returns null
// when no submenu fits; menu itself must not be null, as its actions are read at once.
QMenu* sub(QMenu* menu, const QString& title)
{
    for (QAction* action : menu->actions())
        if (action->menu() && action->text() == title)
            return action->menu();
    return nullptr;
}

// Empty when read is expected exactly, not within a rounding; else both, every digit shown.
QByteArray exactly(double read, double expected)
{
    // Plain equality, so 0.0 and -0.0 count as the same, while a NaN never equals anything and is
    // reported.
    if (read == expected)
        return QByteArray();
    // 17 significant digits are enough to tell any two different doubles apart, so the message
    // never shows two equal texts for unequal numbers.
    return QByteArray::number(read, 'g', 17) + " != " + QByteArray::number(expected, 'g', 17);
}

} // namespace

// QtTest runs init and cleanup around each data row, not just around each test function, so an
// answer set by one row cannot reach the next.
class TestTransformCommands : public QObject
{
    Q_OBJECT

    // What the prompts answer: a number, or the three offset fields, typed key by key;
    // empty cancels. What a prompt said when it stopped on a refused text.
    QVariant answer;
    QStringList offsets;
    QString told;
    // Recorded from the last value prompt, even one that was cancelled. init does not clear these,
    // so read them only after a command that opened such a prompt.
    QString promptLabel;
    double promptDefault = 0, promptMax = 0;

private slots:
    void init()
    {
        answer = QVariant();
        offsets.clear();
        told.clear();
        // The hook stands in for the user: it gets the dialog a command opens and returns its
        // result code. It captures this, so cleanup has to take it away again before the fixture
        // goes.
        OvUiPrompts::SetDialogHook([this](QDialog* dialog) {
            // The offset dialog takes the three texts; other dialogs take the single answer as one
            // text.
            QStringList typed = offsets;
            if (!qobject_cast<OvDlgCalSurfaceValue*>(dialog)) {
                typed = answer.isValid() ? QStringList{answer.toString()} : QStringList();
                // Read before anything is typed, so promptDefault is the value the prompt opened
                // with, and a cancelled prompt still leaves its label and limits to check.
                if (auto* prompt = qobject_cast<OvValuePrompt*>(dialog)) {
                    promptLabel = prompt->LabelText();
                    promptDefault = prompt->Value();
                    promptMax = prompt->Maximum();
                }
            }
            // An empty list cancels, but a list of three empty texts does not: that one is typed
            // and accepted as empty fields. A cancel leaves told as it was.
            if (typed.isEmpty())
                return int(QDialog::Rejected);
            // told is overwritten by each typed answer, so an accepted one clears the refusal
            // before it.
            const OvPromptAnswer given = ovAnswerPrompt(dialog, typed);
            told = given.told;
            return given.result;
        });
    }
    void cleanup() { OvUiPrompts::SetDialogHook({}); }

    void pluginObject()
    {
        auto* plugin = qobject_cast<OvSurfaceTransformPlugin*>(qt_plugin_instance());
        QVERIFY(plugin);
        // Asks for the instance a second time and through the base class: both ways must lead to
        // the same object.
        QCOMPARE(qobject_cast<OvPluginObject*>(qt_plugin_instance()), static_cast<OvPluginObject*>(plugin));
        QCOMPARE(plugin->GetName(), QStringLiteral("Surface Transformer"));
        const auto* tasks = plugin->GetTasksObj();
        QCOMPARE(tasks->size(), size_t(2));
        QCOMPARE(tasks->at(0)->GetName(), QStringLiteral("Grid Value Alteration"));
        QCOMPARE(QString::fromLatin1(tasks->at(1)->GetTaskClassName()),
                 QStringLiteral("OvTaskGridDataGridObjAlteration"));
        for (const char* name : {"OvTaskGridDataValueAlteration", "OvTaskGridDataGridObjAlteration"})
            QVERIFY(OvRuntimeClass::FromName(name));
        // A plug-in object frees the task entries it made (the leak check sees it).
        OvSurfaceTransformPlugin local;
        QCOMPARE(local.GetTasksObj()->size(), size_t(2));
    }

    // Execute on a newly made task must still leave a parameter object behind, while logging
    // nothing and adding no surface.
    void objectAlterationChangesNothing()
    {
        OvTransformScene scene;
        OvLogRecorder critical;
        OvTaskGridDataGridObjAlteration task;
        task.Execute();
        QVERIFY(task.GetParameter());
        QVERIFY(critical.texts.isEmpty());
        QCOMPARE(scene.results(), 0);
    }

    void menuEntries()
    {
        OvTransformScene scene;
        for (OvObjNode* node : {scene.node()}) {
            QMenu menu;
            OvMenuAgencyFactory::AppendPopupMenu(node, &menu);
            QMenu* alteration = sub(&menu, QStringLiteral("&Create Alteration Surface"));
            QVERIFY(alteration);
            // The texts are compared in order and in full. promptsReadByTheRule finds its commands
            // by these same texts, so a renamed entry has to be changed there too.
            QCOMPARE(texts(sub(alteration, QStringLiteral("&Create Calculated Surface"))),
                     QStringList({"Z + Value", "Z + Surface", "Z - Value", "Z - Surface", "Z x Value", "Z x Surface",
                                  "Z / Value", "Z / Surface", "x, y Offset, Z + Value", "x, y Offset, Z - Value",
                                  "x, y Offset, Z x Value", "x, y Offset, Z / Value"}));
            QCOMPARE(texts(sub(alteration, QStringLiteral("Alter Values in Range"))),
                     QStringList({"Clear Value Larger Than...", "Clear Value Larger Equal Than...",
                                  "Clear Value Less Than...", "Clear Value Less Equal Than...",
                                  "Clear Value In Range...", "-", "Replace Value Larger Than...",
                                  "Replace Value Larger Equal Than...", "Replace Value Less Than...",
                                  "Replace Value Less Equal Than...", "Replace Value In Range..."}));
        }
        OvTextureSurface texture;
        texture.SetID(OvObject::CreateUniqueID());
        // Declared after the texture, so it is destroyed first and its pointer to the embedded
        // object stays valid for its whole life.
        OvObjNode textureNode;
        textureNode.SetEmbedObject(&texture);
        QMenu textureMenu;
        OvMenuAgencyFactory::AppendPopupMenu(&textureNode, &textureMenu);
        QVERIFY(sub(&textureMenu, QStringLiteral("&Create Alteration Surface")));
    }

    // A value the command cannot use is refused at the prompt, as a text is, with the
    // reason in the numbers' one form whatever the locale, and nothing is made.
    void valueCommands_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("first");
        QTest::addColumn<QString>("refusal");
        // The first node of the source is 0, so the expected first value is easy to derive: 0 +
        // 2.5 = 2.5, and 0 - 4 = -4 in the next row.
        QTest::newRow("add") << "C" << "slotZAddValue" << "2.5" << "Top+2.5" << 2.5 << QString();
        QTest::newRow("subtract") << "C" << "slotZSubValue" << "4" << "Top-4" << -4.0 << QString();
        QTest::newRow("multiply") << "C" << "slotZMulValue" << "3" << "Top x 3" << 0.0 << QString();
        // -0.0001 lies exactly on the limit and is still accepted. 0 / -0.0001 gives -0.0, which
        // compares equal to 0.0, so the sign of the zero is not checked here.
        QTest::newRow("divide") << "C" << "slotZDivValue" << "-0.0001" << "Top / -0.0001" << -0.0 << QString();
        // Every key typed counts, however many decimals: the value used is the value typed.
        for (const char* locale : {"de_DE", "en_US"}) {
            // As the first node is 0, the result there is the typed number itself, with no
            // rounding from the addition. The surface name carries only six significant digits,
            // 0.123457, so it cannot prove this and the node value must.
            QTest::addRow("add 12 decimals %s", locale)
                << locale << "slotZAddValue" << "0,123456789012" << "Top+0.123457" << 0.123456789012 << QString();
            QTest::addRow("add map value %s", locale) << locale << "slotZAddValue" << "4100000,123456789012"
                                                      << "Top+4.1e+06" << 4100000.123456789012 << QString();
            QTest::addRow("subtract x1e-6 %s", locale) << locale << "slotZSubValue" << "0,000004100000123456789"
                                                       << "Top-4.1e-06" << -0.000004100000123456789 << QString();
            QTest::addRow("add x1e12 %s", locale) << locale << "slotZAddValue" << "4,100000123456789e18"
                                                  << "Top+4.1e+18" << 4.100000123456789e18 << QString();
        }
        for (const QString& locale : ovPromptLocales()) {
            for (const char* typed : {"0", "0,00005"}) {
                // The refusal quotes the typed text with a decimal point: "0,00005" comes back as
                // "0.00005".
                QTest::addRow("divide by %s %s", typed, qPrintable(locale))
                    << locale << "slotZDivValue" << typed << QString() << 0.0
                    << QStringLiteral("\"%1\" is too close to 0 to divide by: the value must be >= 0.0001 or "
                                      "<= -0.0001.")
                           .arg(QString::fromLatin1(typed).replace(QLatin1Char(','), QLatin1Char('.')));
            }
        }
    }
    void valueCommands()
    {
        QFETCH(QString, locale);
        QFETCH(QString, slot);
        QFETCH(QString, typed);
        QFETCH(QString, name);
        QFETCH(double, first);
        QFETCH(QString, refusal);
        // Set before the command runs, so the prompt it opens is built under this locale.
        OvDefaultLocale scope(locale);
        OvTransformScene scene;
        OvMenuAgencyDataObjValueSubstitution agency;
        QMenu menu;
        // The slots take no argument; this call is where the agency is given the node they work
        // on, so it has to come before them.
        agency.AppendPopupMenu(scene.node(), &menu);
        answer = typed;
        bool made = false;
        // The outer check only proves that a slot of this name and return type exists and was
        // called. Whether a surface was made is what the slot returns in made.
        QVERIFY(QMetaObject::invokeMethod(&agency, slot.toLatin1().constData(), Q_RETURN_ARG(bool, made)));
        QCOMPARE(told, refusal);
        QCOMPARE(made, refusal.isEmpty());
        if (!made) {
            QCOMPARE(scene.results(), 0);
            return;
        }
        OvSurface* result = scene.result(0);
        QVERIFY(result);
        QCOMPARE(result->GetName(), name);
        const auto values = ovValuesOf(*result);
        // QCOMPARE allows doubles a small relative difference, which would hide a dropped decimal,
        // so == is used with a message that shows every digit.
        QVERIFY2(values[0] == first, exactly(values[0], first).constData());
        // The last source node is blank and must stay blank whatever the operation.
        QCOMPARE(values[11], result->GetInvalidValue());
        QCOMPARE(scene.results(), 1);
    }

    // A product past the largest double is no number: such nodes become blank, with a warning,
    // and the range is that of the nodes left.
    void multiplyPastTheLargestDouble()
    {
        OvTransformScene scene;
        OvMenuAgencyDataObjValueSubstitution agency;
        QMenu menu;
        agency.AppendPopupMenu(scene.node(), &menu);
        OvLogRecorder warnings(OvEventsLog::eWarning);
        // 10 x 1.7e307 = 1.7e308 still fits below the largest double, about 1.798e308; 20 x
        // 1.7e307 = 3.4e308 does not.
        answer = 1.7e307;
        QVERIFY(agency.slotZMulValue());
        OvSurface* result = scene.result(0);
        QVERIFY(result);
        const auto values = ovValuesOf(*result);
        // 0 and 10 stay finite (0, 1.7e308); 20 .. 100 overflow.
        QCOMPARE(values[0], 0.0);
        QCOMPARE(values[1], 1.7e308);
        // Runs over the nine overflowing nodes and the one that was blank in the source.
        for (size_t i = 2; i < values.size(); ++i)
            QCOMPARE(values[i], result->GetInvalidValue());
        QCOMPARE(result->GetSurfaceObjInfo()->dataMax, 1.7e308);
        QCOMPARE(result->GetSurfaceObjInfo()->dataMin, 0.0);
        // Nine are the nodes 20 .. 100. The node already blank in the source is not counted as
        // lost.
        QCOMPARE(warnings.texts, QStringList{QStringLiteral("9 nodes of Top gave no finite number and are blank.")});
    }

    void dividePromptRefusesTinyValues()
    {
        OvTransformScene scene;
        OvMenuAgencyDataObjValueSubstitution agency;
        QMenu menu;
        agency.AppendPopupMenu(scene.node(), &menu);
        answer = 0.00005;
        QVERIFY(!agency.slotZDivValue());
        // These come from the prompt as it opened, recorded by the hook before the value was typed
        // and refused.
        QCOMPARE(promptDefault, 1.0);
        QCOMPARE(promptMax, 10000.0);
        QCOMPARE(promptLabel, QStringLiteral("Enter a value to be divided"));
        // Cancels the next prompt: the command reports false, yet its limit can be read. Adding
        // allows up to 1.7e307, where dividing stops at 10000.
        answer = QVariant();
        QVERIFY(!agency.slotZAddValue());
        QCOMPARE(promptMax, 1.7e307);
        QCOMPARE(scene.results(), 0);
    }

    void offsetCommands()
    {
        OvTransformScene scene;
        OvMenuAgencyDataObjValueSubstitution agency;
        QMenu menu;
        agency.AppendPopupMenu(scene.node(), &menu);
        offsets = QStringList({"10", "20", "5"});
        QVERIFY(agency.slotXYZSubValue());
        OvSurface* moved = scene.result(0);
        QCOMPARE(moved->GetName(), QStringLiteral("Top_x+10y+20z-5"));
        // The source starts at x = 0 and ends at y = 50, so offsets of 10 and 20 give xMin 10 and
        // yMax 70. The node value 30 becomes 30 - 5 = 25.
        QCOMPARE(moved->GetSurfaceObjInfo()->xMin, 10.0);
        QCOMPARE(moved->GetSurfaceObjInfo()->yMax, 70.0);
        QCOMPARE(ovValuesOf(*moved)[3], 25.0);

        offsets = QStringList({"1", "2", "0"});
        QVERIFY(agency.slotXYZMulValue());
        OvSurface* zero = scene.result(1);
        QCOMPARE(zero->GetName(), QStringLiteral("Top_x+1y+2z*0"));
        // The offset must reach the origin and the limit box as well as the minimum and maximum
        // checked above; otherwise the parts of the surface info would disagree.
        QCOMPARE(zero->GetSurfaceObjInfo()->originX, 1.0);
        QCOMPARE(zero->GetSurfaceObjInfo()->limit.GetMinY(), 2.0);
        // A factor of 0 is allowed. It turns 70 into 0, but the blank node must not become a 0.
        QCOMPARE(ovValuesOf(*zero)[7], 0.0);
        QCOMPARE(ovValuesOf(*zero)[11], zero->GetInvalidValue());

        // A z too near 0 to divide by is refused in the dialog, as a text is.
        OvLogRecorder critical;
        offsets = QStringList({"0", "0", "0.0005"});
        QVERIFY(!agency.slotXYZDivValue());
        QCOMPARE(told, QStringLiteral("z value must be >= 0.001 or <= -0.001"));
        // The refused division added nothing, so the next accepted command makes result 2 and the
        // one after it result 3.
        QCOMPARE(scene.results(), 2);
        // Exactly on the limit, which is accepted. This dialog's limit is 0.001, ten times that of
        // the single value prompt.
        offsets = QStringList({"0", "0", "-0.001"});
        QVERIFY(agency.slotXYZDivValue());
        QVERIFY(critical.texts.isEmpty());

        // Three empty fields are an answer, not a cancel, and count as offsets of 0, as the name
        // below shows.
        offsets = QStringList({"", "", ""});
        QVERIFY(agency.slotXYZAddValue());
        QCOMPARE(scene.result(3)->GetName(), QStringLiteral("Top_x+0y+0z+0"));
        QCOMPARE(scene.results(), 4);
    }

    // The offset fields accept and read one form in every locale.
    void offsetFieldsInEveryLocale_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QStringList>("shown");
        for (const QString& locale : ovFieldLocales()) {
            QTest::addRow("%s points", qPrintable(locale))
                << locale << QStringList{"500000.5", "-0.25", "1.5e3"} << QStringList{"500000.5", "-0.25", "1.5e3"};
            QTest::addRow("%s commas", qPrintable(locale))
                << locale << QStringList{"500000,5", "-0,25", "1,5e3"} << QStringList{"500000.5", "-0.25", "1.5e3"};
            // A refused offset is reported, never read as 0.
            QTest::addRow("%s refused", qPrintable(locale))
                << locale << QStringList{"500000,5", "2,000", "1,5e3"} << QStringList{"500000.5", "2,000", "1.5e3"};
        }
    }
    void offsetFieldsInEveryLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QStringList, typed);
        QFETCH(QStringList, shown);
        // Declared outside the block because the dialog is built under the locale but typed into
        // and read after that block has ended.
        std::unique_ptr<OvDlgCalSurfaceValue> dialog;
        {
            OvDefaultLocale scope(locale);
            dialog = std::make_unique<OvDlgCalSurfaceValue>(nullptr);
        }
        const char* names[] = {"TxtXOffset", "TxtYOffset", "TxtZOffset"};
        for (int i = 0; i < 3; ++i)
            QCOMPARE(ovTypeInto(dialog->findChild<QLineEdit*>(QLatin1String(names[i])), typed[i]), shown[i]);
        // Start values that no row types: a field wrongly read as 0 and one left untouched can
        // then be told apart.
        double x = 4100000.5, y = 4100000.5, z = 4100000.5;
        const bool refused = shown.contains(QStringLiteral("2,000"));
        // One refused field makes GetValues fail as a whole and leaves all three numbers
        // untouched, even x, whose own text "500000,5" is good.
        QCOMPARE(dialog->GetValues(x, y, z), !refused);
        QCOMPARE(x, refused ? 4100000.5 : 500000.5);
        QCOMPARE(y, refused ? 4100000.5 : -0.25);
        QCOMPARE(z, refused ? 4100000.5 : 1500.0);
    }

    // The surface's context menu asks for a factor, and the x, y and z offsets, by the
    // number rule in every locale, typed key by key: "1,5", "22,5" and "1.5" are one number;
    // "2,000" is refused with the rule's reason and nothing is computed. No key of a number
    // with many decimals is dropped: the value used is exactly the value typed.
    void promptsReadByTheRule_data() { ovAddPromptRows(); }
    void promptsReadByTheRule()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        QFETCH(double, value);
        OvDefaultLocale scope(locale);
        // The rows mark a text that must be refused by a value of NaN.
        const bool taken = !std::isnan(value);
        OvTransformScene scene;
        const auto source = ovValuesOf(*scene.surface);
        QMenu menu;
        OvMenuAgencyFactory::AppendPopupMenu(scene.node(), &menu);
        QMenu* calculated =
            sub(sub(&menu, QStringLiteral("&Create Alteration Surface")), QStringLiteral("&Create Calculated Surface"));
        QVERIFY(calculated);
        // Runs the entry as a click would. A text that matches no entry does nothing here, and the
        // result counts checked afterwards show it for an accepted number.
        auto trigger = [calculated](const QString& text) {
            for (QAction* action : calculated->actions()) {
                if (action->text() == text)
                    action->trigger();
            }
        };
        // The expected reason is taken from the number reader itself, so the prompts must pass it
        // on word for word.
        const QString refusal = taken ? QString() : OvNumberField::Read(typed).refusal;

        auto timesValue = [&](int i) {
            const auto values = ovValuesOf(*scene.result(i));
            // Stops one short of the end: the last node is blank and is checked after the loop.
            for (size_t n = 0; n + 1 < source.size(); ++n)
                QVERIFY2(values[n] == source[n] * value, exactly(values[n], source[n] * value).constData());
            QCOMPARE(values.back(), scene.result(i)->GetInvalidValue());
        };

        answer = typed;
        trigger(QStringLiteral("Z x Value"));
        QCOMPARE(scene.results(), int(taken));
        QCOMPARE(told, refusal);
        if (taken) {
            timesValue(0);
            // A failed check inside the lambda returns only from the lambda, so the test has to
            // ask and stop by itself.
            if (QTest::currentTestFailed())
                return;
            QCOMPARE(scene.result(0)->GetName(), QStringLiteral("Top x ") + OvNumberField::Text(value));
        }
        QCOMPARE(promptLabel, QStringLiteral("Enter a value to multiply"));

        offsets = QStringList{typed, typed, typed};
        trigger(QStringLiteral("x, y Offset, Z x Value"));
        // Accepted texts add one surface per command, so the count goes 1, 2, 3; refused ones keep
        // it at 0.
        QCOMPARE(scene.results(), 2 * int(taken));
        QCOMPARE(told, refusal);
        if (taken) {
            timesValue(1);
            if (QTest::currentTestFailed())
                return;
            const OvSurfaceInfo* moved = scene.result(1)->GetSurfaceObjInfo();
            // The source begins at 0 in x and y, so the moved minimum is the typed number itself
            // and can be compared exactly.
            QVERIFY2(moved->xMin == value, exactly(moved->xMin, value).constData());
            QVERIFY2(moved->yMin == value, exactly(moved->yMin, value).constData());
        }

        // One field refused among accepted ones stops the dialog too.
        offsets = QStringList{"10", typed, "1"};
        trigger(QStringLiteral("x, y Offset, Z + Value"));
        QCOMPARE(scene.results(), 3 * int(taken));
        QCOMPARE(told, refusal);
        if (taken) {
            QCOMPARE(scene.result(2)->GetSurfaceObjInfo()->xMin, 10.0);
            const double yMin = scene.result(2)->GetSurfaceObjInfo()->yMin;
            QVERIFY2(yMin == value, exactly(yMin, value).constData());
            // Node 3 holds 30, and the z offset is 1.
            QCOMPARE(ovValuesOf(*scene.result(2))[3], 31.0);
        }

        // A z the division cannot use stops it as a refused text does, its hint written in
        // the numbers' one form.
        offsets = QStringList{"500000,5", typed, "0,0005"};
        trigger(QStringLiteral("x, y Offset, Z / Value"));
        QCOMPARE(scene.results(), 3 * int(taken));
        // With a refused y text the dialog reports that text; the limit on z is named only when
        // the three fields can be read as numbers.
        QCOMPARE(told, taken ? QStringLiteral("z value must be >= 0.001 or <= -0.001") : refusal);
    }

    // A user's name holding "%1" or "%2" stays as it is in the names of derived surfaces.
    void namesWithPlaceholders()
    {
        OvTransformScene scene;
        // Chained QString::arg calls would fill a marker that came in with the name: "%1+%2" with
        // "Grid%2" and then "5" would give "Grid5+5".
        scene.surface->SetName(QStringLiteral("Grid%2"));
        OvMenuAgencyDataObjValueSubstitution agency;
        QMenu menu;
        agency.AppendPopupMenu(scene.node(), &menu);
        answer = 5.0;
        QVERIFY(agency.slotZAddValue());
        QCOMPARE(scene.result(0)->GetName(), QStringLiteral("Grid%2+5"));
        answer = 60.0;
        QVERIFY(agency.slotPickReplaceValueLarger());
        QCOMPARE(scene.result(1)->GetName(), QStringLiteral("Grid%2-RL60"));
        // Renamed after the menu was built: the command must use the name the surface has when it
        // runs.
        scene.surface->SetName(QStringLiteral("%1%2"));
        offsets = QStringList({"1", "2", "3"});
        QVERIFY(agency.slotXYZAddValue());
        QCOMPARE(scene.result(2)->GetName(), QStringLiteral("%1%2_x+1y+2z+3"));
    }

    // Sills on values 0..100: nodes beyond are blanked or clipped, the range is that of the result's nodes.
    void sills_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<double>("sill");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("min");
        QTest::addColumn<double>("max");
        QTest::addColumn<int>("blanks");
        // 70, 80, 90 and 100 are clipped to 60, so only the source's own blank remains. That node
        // is part of the blanks number in each row.
        QTest::newRow("replace > 60") << "slotPickReplaceValueLarger" << 60.0 << "Top-RL60" << 0.0 << 60.0 << 1;
        // The sill itself is cleared: 100 goes blank beside the source's blank, which makes 2, and
        // the maximum drops to 90. The next row uses > instead, so 100 stays and nothing changes.
        QTest::newRow("clear >= 100") << "slotPickClearValueLargerEqual" << 100.0 << "Top-RLE100" << 0.0 << 90.0
                                      << 2;
        QTest::newRow("clear > 100") << "slotPickClearValueLarger" << 100.0 << "Top-RL100" << 0.0 << 100.0 << 1;
        // 0, 10 and 20 are cleared, 3 + 1 = 4 blanks, and the range starts at 30. With < in the
        // next row 20 survives and the count is 3.
        QTest::newRow("clear <= 20") << "slotPickClearValueLessEqual" << 20.0 << "Top-RSE20" << 30.0 << 100.0 << 4;
        QTest::newRow("clear < 20") << "slotPickClearValueLess" << 20.0 << "Top-RS20" << 20.0 << 100.0 << 3;
        // The sill need not be a node value: 0, 10, 20 and 30 become 35, which is then the
        // minimum.
        QTest::newRow("replace <= 35") << "slotPickReplaceValueLessEqual" << 35.0 << "Top-RSE35" << 35.0 << 100.0
                                       << 1;
        // Every node cleared: no valid node, shown as the finite range 0 .. 0.
        QTest::newRow("clear >= 0") << "slotPickClearValueLargerEqual" << 0.0 << "Top-RLE0" << 0.0 << 0.0 << 12;
    }
    void sills()
    {
        QFETCH(QString, slot);
        QFETCH(double, sill);
        QFETCH(QString, name);
        QFETCH(double, min);
        QFETCH(double, max);
        QFETCH(int, blanks);
        OvTransformScene scene;
        OvMenuAgencyDataObjValueSubstitution agency;
        QMenu menu;
        agency.AppendPopupMenu(scene.node(), &menu);
        answer = sill;
        bool made = false;
        QVERIFY(QMetaObject::invokeMethod(&agency, slot.toLatin1().constData(), Q_RETURN_ARG(bool, made)));
        QVERIFY(made);
        // The prompt names the source's range, the same for each of these commands.
        QCOMPARE(promptLabel, QStringLiteral("Enter a sill value to be filled.\nData Max: 100, Data Min: 0."));
        OvSurface* result = scene.result(0);
        QCOMPARE(result->GetName(), name);
        QCOMPARE(result->GetSurfaceObjInfo()->dataMin, min);
        QCOMPARE(result->GetSurfaceObjInfo()->dataMax, max);
        // Only the row that clears all 12 nodes leaves no valid one; its range 0 .. 0 alone would
        // not tell it from a flat surface.
        QCOMPARE(result->GetSurfaceObjInfo()->HasValidNode(), blanks < 12);
        const auto values = ovValuesOf(*result);
        QCOMPARE(int(std::count(values.begin(), values.end(), 1.70141e38)), blanks);
        // The nodes are checked against the range too, so a range that is right by itself but
        // belongs to other values fails.
        for (double v : values)
            QVERIFY(v == 1.70141e38 || (v >= min && v <= max));
    }

    void refusedOnAFullDiskSaysWhich_data()
    {
        QTest::addColumn<QString>("slot");
        QTest::addColumn<QStringList>("typed");
        QTest::addColumn<QString>("told");
        const QString line = QStringLiteral("%1: the values of [%2] could not be stored; nothing was added.");
        QTest::newRow("Z + Value") << "slotZAddValue" << QStringList{"2.5"} << line.arg("Z + Value", "Top+2.5");
        QTest::newRow("Z / Value") << "slotZDivValue" << QStringList{"4"} << line.arg("Z / Value", "Top / 4");
        QTest::newRow("x, y Offset, Z + Value") << "slotXYZAddValue" << QStringList{"1", "2", "3"}
                                                << line.arg("x, y Offset, Z + Value", "Top_x+1y+2z+3");
        QTest::newRow("x, y Offset, Z x Value") << "slotXYZMulValue" << QStringList{"1", "2", "3"}
                                                << line.arg("x, y Offset, Z x Value", "Top_x+1y+2z*3");
        // The log names the command by its menu text without the closing dots.
        QTest::newRow("Replace Value Larger Than") << "slotPickReplaceValueLarger" << QStringList{"60"}
                                                   << line.arg("Replace Value Larger Than", "Top-RL60");
        QTest::newRow("Clear Value Less Equal Than") << "slotPickClearValueLessEqual" << QStringList{"20"}
                                                     << line.arg("Clear Value Less Equal Than", "Top-RSE20");
    }

    // A transform whose values the disk refuses adds nothing and says so in its own line, after
    // the writer's, as gridding, filters and statistics do.
    void refusedOnAFullDiskSaysWhich()
    {
        QFETCH(QString, slot);
        QFETCH(QStringList, typed);
        // The expected log line. It hides the field of the same name, which this test does not
        // read.
        QFETCH(QString, told);
        OvTransformScene scene;
        OvMenuAgencyDataObjValueSubstitution agency;
        QMenu menu;
        agency.AppendPopupMenu(scene.node(), &menu);
        // One text is meant for the value prompt and three for the offset dialog; the input not
        // used is left empty.
        answer = typed.size() == 1 ? QVariant(typed.front()) : QVariant();
        offsets = typed.size() == 3 ? typed : QStringList();
        OvLogRecorder critical;
        // Starts as true, so the false expected below can only come from the slot.
        bool made = true;
        {
            // Kept in a block of its own so that only the command runs under the limit, not the
            // checks after it.
            const FileSizeLimit limit(16);
            QVERIFY(QMetaObject::invokeMethod(&agency, slot.toLatin1().constData(), Q_RETURN_ARG(bool, made)));
        }
        QVERIFY(!made);
        QCOMPARE(scene.results(), 0);
        // Exactly two lines, the file writer's first and then the command's own; a third would
        // mean the failure is reported twice.
        QCOMPARE(critical.texts.size(), 2);
        QVERIFY2(critical.texts[0].startsWith(QStringLiteral("Fail to write file [")), qPrintable(critical.texts[0]));
        QCOMPARE(critical.texts[1], told);
    }

    void sillOutsideTheRange()
    {
        OvTransformScene scene;
        OvMenuAgencyDataObjValueSubstitution agency;
        QMenu menu;
        agency.AppendPopupMenu(scene.node(), &menu);
        // Refused at the prompt, as a text is, with the reason.
        for (double sill : {100.5, -0.5}) {
            answer = sill;
            QVERIFY(!agency.slotPickReplaceValueLarger());
            QCOMPARE(told, QStringLiteral("Value is not in surface data range, no valid surface created! The "
                                          "surface's data range is from 0 to 100."));
        }
        QCOMPARE(scene.results(), 0);
        // The bounds belong to the range: 100 is accepted although no node lies above it, and a
        // surface is still made.
        answer = 100;
        QVERIFY(agency.slotPickReplaceValueLarger());
        // The accepted answer has replaced the refusal left by the loop.
        QVERIFY(told.isEmpty());
    }

    // The sill prompt shows the data's bounds as exactly as they are checked, at map values
    // and scaled by 1e-6 and 1e12, in every locale of the fields: each bound typed as shown
    // (with a decimal comma where the locale writes one) is a sill, the next number outside
    // it is refused with the range named as shown, and the cut itself refuses it too.
    void sillBoundsAsShown_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<double>("scale");
        for (const QString& locale : ovFieldLocales()) {
            for (const double scale : {1.0, 1e-6, 1e12})
                QTest::addRow("%s x%g", qPrintable(locale), scale) << locale << scale;
        }
    }
    void sillBoundsAsShown()
    {
        QFETCH(QString, locale);
        QFETCH(double, scale);
        OvDefaultLocale scope(locale);
        std::vector<double> cells;
        // Eleven values only 0.0013 apart near 4.1 million. With six digits both ends would read
        // 4.1e+06, so a rounded label cannot pass.
        for (int i = 0; i <= 10; ++i)
            cells.push_back((4100000.123456789 + i * 0.0013) * scale);
        OvTransformScene scene(cells);
        // Taken from the surface, not computed again, because these stored numbers are what the
        // sill is checked against.
        const double lowest = scene.surface->GetSurfaceObjInfo()->dataMin;
        const double highest = scene.surface->GetSurfaceObjInfo()->dataMax;
        OvMenuAgencyDataObjValueSubstitution agency;
        QMenu menu;
        agency.AppendPopupMenu(scene.node(), &menu);
        // What the prompt shows, read as a user reads it.
        answer = QVariant();
        // Cancelled on purpose: only the label the prompt showed is wanted.
        QVERIFY(!agency.slotPickReplaceValueLarger());
        static const QRegularExpression label(
            QStringLiteral("^Enter a sill value to be filled.\nData Max: (\\S+), Data Min: (\\S+)\\.$"));
        const QRegularExpressionMatch shown = label.match(promptLabel);
        QVERIFY2(shown.hasMatch(), qPrintable(promptLabel));
        const QString shownMax = shown.captured(1), shownMin = shown.captured(2);
        // Exactly, not within a rounding: the next double outside is refused.
        const QByteArray maxShown = exactly(OvNumberField::Value(shownMax), highest);
        QVERIFY2(maxShown.isEmpty(), maxShown.constData());
        const QByteArray minShown = exactly(OvNumberField::Value(shownMin), lowest);
        QVERIFY2(minShown.isEmpty(), minShown.constData());
        // Types the decimal comma for de_DE only; under the other locales the text goes in as
        // shown.
        const auto typed = [&](const QString& text) {
            return locale == QLatin1String("de_DE") ? QString(text).replace(QLatin1Char('.'), QLatin1Char(',')) : text;
        };
        // The bounds as shown are sills: nothing lies beyond them, so the range stays.
        answer = typed(shownMax);
        QVERIFY(agency.slotPickReplaceValueLarger());
        QVERIFY2(told.isEmpty(), qPrintable(told));
        // The lower bound needs the opposite command: replacing what is less than the lowest value
        // changes no node, whereas replacing what is larger would flatten the surface.
        answer = typed(shownMin);
        QVERIFY(agency.slotPickReplaceValueLess());
        QVERIFY2(told.isEmpty(), qPrintable(told));
        QCOMPARE(scene.results(), 2);
        for (int i = 0; i < 2; ++i) {
            const OvSurfaceInfo* info = scene.result(i)->GetSurfaceObjInfo();
            const QByteArray maxKept = exactly(info->dataMax, highest);
            QVERIFY2(maxKept.isEmpty(), maxKept.constData());
            const QByteArray minKept = exactly(info->dataMin, lowest);
            QVERIFY2(minKept.isEmpty(), minKept.constData());
        }
        // The next number outside either bound is refused, the range named as shown.
        const QString refusal = QStringLiteral("Value is not in surface data range, no valid surface created! The "
                                               "surface's data range is from %1 to %2.")
                                    .arg(shownMin, shownMax);
        // nextafter gives the neighbouring double, the smallest step outside a bound, so a check
        // with the slightest tolerance would let it through.
        for (const double outside : {std::nextafter(highest, HUGE_VAL), std::nextafter(lowest, -HUGE_VAL)}) {
            answer = typed(OvNumberField::ExactText(outside));
            // Makes sure the text still stands for that very double; if it rounded back to the
            // bound, the refusal below would be tested with the wrong number.
            const QByteArray typedBack = exactly(OvNumberField::Value(answer.toString()), outside);
            QVERIFY2(typedBack.isEmpty(), typedBack.constData());
            QVERIFY(!agency.slotPickReplaceValueLarger());
            QCOMPARE(told, refusal);
            OvLogRecorder warnings(OvEventsLog::eWarning);
            // Calls the cut directly, with no prompt before it: it has to check the range by
            // itself, return null and log the same sentence. The number below the range is refused
            // for Larger as well.
            QCOMPARE(OvSurfaceAlteration::CutAtSill(scene.surface, OvSurfaceAlteration::Larger, outside, false),
                     nullptr);
            QCOMPARE(warnings.texts, QStringList{refusal});
        }
        // Still the two surfaces made from the bounds; neither refused way added one.
        QCOMPARE(scene.results(), 2);
    }
};

// The Q_OBJECT class is defined in this .cpp, so the moc output has to be included after it;
// without it the test functions would not be found and the program would not link.
OV_UI_TEST_MAIN(TestTransformCommands)
#include "tst_transformcommands.moc"
