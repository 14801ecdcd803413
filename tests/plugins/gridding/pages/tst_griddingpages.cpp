/*
 * Exercises the dialog pages that set up a gridding run. A typical test builds a page on a sheet,
 * fills it from an estimator parameter with SetPageParameter, changes widgets found by object
 * name, and reads the result back with GetPageParameters, usually into a second parameter. Tests
 * of OK go through the sheet's accept, which writes into the parameter given to
 * SetEstimatorParameter. Message boxes are diverted into a list the test class holds, emptied
 * before each run of a test. A few tests also run the searcher or the estimator, to check that the
 * page's words and defaults hold there.
 */
#include "OvUiTestFixture.h"
#include "OvNumberFieldTesting.h"

#include "OvEstDataMetrics.h"
#include "OvEstInverseDistance.h"
#include "OvEstGridSearcher.h"
#include "OvEstKrig.h"
#include "OvEstLinearTriangulation.h"
#include "OvEstLocalPolynomial.h"
#include "OvEstMinCurvature.h"
#include "OvEstModifiedShepard.h"
#include "OvEstMovingAverage.h"
#include "OvEstPolynomialRegression.h"
#include "OvEstRadialBasis.h"
#include "OvLogRecorder.h"
#include "OvPageDataMetrics.h"
#include "OvPageGridGeometry.h"
#include "OvPageInverseGeneral.h"
#include "OvPageKriging.h"
#include "OvPageLinearTriangulation.h"
#include "OvPageLocalPolynomial.h"
#include "OvPageMinCurvature.h"
#include "OvPageModifiedShepardMethod.h"
#include "OvPageMovingAverage.h"
#include "OvPagePolynomialRegression.h"
#include "OvPageRadialBasis.h"
#include "OvPageSearch.h"
#include "OvSheetEstimator2DBase.h"
#include "OvUiPrompts.h"
#include "OvWidgetVariogramModel.h"

#include <QCheckBox>
#include <QRegularExpression>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QToolTip>
#include <QTreeWidget>

#include <cmath>
#include <functional>
#include <random>

namespace {

// Looks the widget up by object name, at any depth below page. findChild gives null when no child
// has both that name and that type, and the callers use the result without a check, so renaming a
// widget or changing its class in a page ends a test in a crash rather than a failed comparison.
template <class T>
T* child(QWidget* page, const char* name)
{
    return page->findChild<T*>(QLatin1String(name));
}

// Goes round the keyboard: QLineEdit::setText runs no validator and emits textChanged but not
// textEdited. Tests can therefore put in text that could not be typed, and those that need a
// page's edit slot invoke it by name afterwards.
void setText(QWidget* page, const char* name, const QString& text)
{
    child<QLineEdit>(page, name)->setText(text);
}

// A surface-like grid parameter: x 0-200 with 201 columns, y 0-100 with 101 rows.
template <class P>
void fillGrid(P& p)
{
    p.outputName = QStringLiteral("Top_Krig");
    p.xMin = 0;
    p.xMax = 200;
    p.yMin = 0;
    p.yMax = 100;
    // A count is of grid lines, one more than the steps between them, so both spacings come to 1:
    // 200 / (201 - 1) and 100 / (101 - 1).
    p.xNodeCount = 201;
    p.yNodeCount = 101;
}

// What a page gives for one of its spin boxes, read from the parameter it fills.
using Reading = std::function<double(OvEstimatorGridParam*)>;

// Pairs a box's object name with a way to read the field it feeds. P is deduced as the class that
// declares the member, which may be a base of the parameter in hand, so the same helper serves a
// field of the grid, of the search or of one method.
template <class P, class M>
std::pair<QString, Reading> reading(const char* box, M P::*member)
{
    // The member pointer is captured by value because the lambda outlives this call. The cast to a
    // reference throws std::bad_cast if a table entry pairs a field with a parameter of the wrong
    // class, and the conversion to double lets counts and lengths be compared in one type.
    return {QLatin1String(box), [member](OvEstimatorGridParam* p) { return double(dynamic_cast<P&>(*p).*member); }};
}

// A gridding page, the parameter it is filled from and gives, and its readings.
struct SpinPage
{
    // Shown by the failing check, since one test run goes through all the entries of the table.
    const char* name;
    // Builds the page when called, not when the table is made, so the caller decides which locale
    // is the default at that moment.
    std::function<OvPageEstimatorBase*(OvSheetEstimator2DBase*)> make;
    std::function<std::unique_ptr<OvEstimatorGridParam>()> parameter;
    // Keyed by the box's object name. A box without an entry yields an empty Reading, and its
    // value is then not compared with the parameter.
    QHash<QString, Reading> readings;
};

// A constructor has no address to put in a table; an instance of this function has one.
template <class Page>
OvPageEstimatorBase* makePage(OvSheetEstimator2DBase* sheet)
{
    return new Page(sheet);
}

// Fills the grid and a search wide enough for the numbers typed. The count of all data also sets
// the top of the box SpinMaxNumAll, as searchDefaults checks, so 50000 leaves room for counts in
// the thousands.
template <class P>
std::unique_ptr<OvEstimatorGridParam> searchParameter()
{
    auto p = std::make_unique<P>();
    fillGrid(*p);
    p->maxDataAll = p->maxDataPerSector = 50000;
    p->radius1 = p->radius2 = 40000;
    return p;
}

// Sets the grid fields alone, so it can also be instantiated for a parameter type that has no
// search counts or radii.
template <class P>
std::unique_ptr<OvEstimatorGridParam> plainParameter()
{
    auto p = std::make_unique<P>();
    fillGrid(*p);
    return p;
}

// A search of four sectors, a node blanked only when more than two of them are empty: the
// blank sectors chosen differ from the number of sectors, which any other count gives them.
std::unique_ptr<OvEstimatorGridParam> twoOfFourSectorsParameter()
{
    auto p = std::make_unique<OvEstKrigParam>();
    fillGrid(*p);
    p->maxDataAll = p->maxDataPerSector = 50000;
    p->radius1 = p->radius2 = 40000;
    p->sectorCount = 4;
    p->maxEmptySectors = 2;
    return p;
}

// A grid in UTM metres: x 500000-504000 with 201 columns (spacing 20), y 4100000-4103000
// with 151 rows.
std::unique_ptr<OvEstimatorGridParam> utmParameter()
{
    auto p = searchParameter<OvEstKrigParam>();
    // These lines must come after searchParameter, whose fillGrid has already put in the small
    // extent. The y spacing is 20 as well: 3000 / (151 - 1).
    p->xMin = 500000;
    p->xMax = 504000;
    p->yMin = 4100000;
    p->yMax = 4103000;
    p->xNodeCount = 201;
    p->yNodeCount = 151;
    return p;
}

// What page shows: the text of every field, text box and spin box but the spin box
// except, and every button's check mark, each named.
QStringList shownBy(QWidget* page, const QWidget* except)
{
    // The lists of two calls are compared entry by entry, which works because findChildren walks
    // an unchanged widget tree in the same order each time. Take both snapshots from the same page
    // with the same except.
    QStringList shown;
    for (QWidget* widget : page->findChildren<QWidget*>()) {
        QString text;
        // The box under edit is left out because its text differs from the snapshot by design; the
        // question is whether anything else moved with it.
        if (widget == except)
            continue;
        // A spin box holds a QLineEdit of its own, which findChildren returns as well. The branch
        // below gives such an inner field an empty text; otherwise each number would be listed
        // twice, and the excepted box would come back in through its editor.
        if (auto* box = qobject_cast<QAbstractSpinBox*>(widget))
            text = box->text();
        else if (auto* field = qobject_cast<QLineEdit*>(widget))
            text = qobject_cast<QAbstractSpinBox*>(field->parentWidget()) ? QString() : field->text();
        else if (auto* edit = qobject_cast<QTextEdit*>(widget))
            text = edit->toPlainText();
        else if (auto* button = qobject_cast<QAbstractButton*>(widget))
            text = button->isChecked() ? QStringLiteral("checked") : QStringLiteral("unchecked");
        // Widgets without text are dropped, so a field that turns empty shows as an entry gone
        // from the list, which still makes two snapshots differ. Buttons are listed either way,
        // checked or unchecked.
        if (!text.isEmpty())
            shown << widget->objectName() + QLatin1Char('=') + text;
    }
    return shown;
}

// One entry for each page, or for each starting state of a page. A new page with spin boxes is
// covered by spinBoxesInEveryLocale once it has an entry here, and the values it gives are covered
// once its boxes have readings.
std::vector<SpinPage> spinPages()
{
    using Searcher = OvEstGridSearcherParam;
    using Inverse = OvEstInverseDistanceParam;
    using Shepard = OvEstModifiedShepardParam;
    using Polynomial = OvEstPolynomialParam;
    using Triangles = OvEstLinearTriangulationParam;
    // Shared by both search entries, which differ only in the parameter they start from.
    const QHash<QString, Reading> searchReadings = {
        reading("SpinSectorsCount", &Searcher::sectorCount), reading("SpinMaxNumAll", &Searcher::maxDataAll),
        reading("SpinMaxNumEach", &Searcher::maxDataPerSector), reading("SpinMinNumInAll", &Searcher::minDataAll),
        reading("SpinBlankSectors", &Searcher::maxEmptySectors), reading("SpinRadius1", &Searcher::radius1),
        reading("SpinRadius2", &Searcher::radius2), reading("SpinAngle", &Searcher::ellipseAngle)};
    // The entries are copied out of an initializer list, so they must be copyable. That is why
    // each holds a function that makes the parameter and not a unique_ptr to one.
    return {
        {"geometry", makePage<OvPageGridGeometry>, utmParameter,
         {reading("SpinXCount", &OvEstimatorGridParam::xNodeCount),
          reading("SpinYCount", &OvEstimatorGridParam::yNodeCount),
          reading("SpinTolerance", &OvEstimatorGridParam::samePointTolerance)}},
        {"search", makePage<OvPageSearch>, searchParameter<OvEstKrigParam>, searchReadings},
        {"search, two of four sectors empty", makePage<OvPageSearch>, twoOfFourSectorsParameter, searchReadings},
        {"inverse distance", makePage<OvPageInverseGeneral>, plainParameter<Inverse>,
         {reading("SpinPower", &Inverse::power), reading("SpinSmoothing", &Inverse::smoothing),
          reading("SpinRatio", &Inverse::anisotropyRatio), reading("SpinAngle", &Inverse::anisotropyAngle)}},
        {"modified Shepard", makePage<OvPageModifiedShepardMethod>, searchParameter<Shepard>,
         {reading("SpinQuadratic", &Shepard::quadraticNeighbors),
          reading("SpinWeighting", &Shepard::weightingNeighbors),
          reading("SpinRadius1", &Searcher::radius1), reading("SpinRadius2", &Searcher::radius2),
          reading("SpinAngle", &Searcher::ellipseAngle)}},
        {"moving average", makePage<OvPageMovingAverage>, searchParameter<OvEstMovingAverageParam>,
         {reading("SpinMinData", &Searcher::minDataAll), reading("SpinRadius1", &Searcher::radius1),
          reading("SpinRadius2", &Searcher::radius2), reading("SpinAngle", &Searcher::ellipseAngle)}},
        {"linear triangulation", makePage<OvPageLinearTriangulation>, plainParameter<Triangles>,
         {reading("SpinRatio", &Triangles::anisotropyRatio), reading("SpinAngle", &Triangles::anisotropyAngle)}},
        {"local polynomial", makePage<OvPageLocalPolynomial>, searchParameter<OvEstLocalPolynomialParam>,
         {reading("SpinPower", &Polynomial::power)}},
        {"polynomial regression", makePage<OvPagePolynomialRegression>, plainParameter<OvEstPolynomialRegressionParam>,
         {reading("SpinMaxOrderTotal", &Polynomial::maxTotalOrder), reading("SpinMaxOrderX", &Polynomial::maxXOrder),
          reading("SpinMaxOrderY", &Polynomial::maxYOrder)}},
        // These pages' spin boxes feed a model or a method that takes no parameter from them.
        {"kriging", makePage<OvPageKriging>, plainParameter<OvEstKrigParam>, {}},
        {"radial basis", makePage<OvPageRadialBasis>, plainParameter<OvEstRadialBasisParam>, {}},
        {"minimum curvature", makePage<OvPageMinCurvature>, plainParameter<OvEstMinCurvatureParam>, {}},
    };
}

// The sheet of a method: its General page and its Search page.
template <class GeneralPage>
struct SearchingSheet
{
    // Declared first because members are initialized in the order of declaration, and both pages
    // below are constructed with the address of this sheet.
    OvSheetEstimator2DBase sheet;
    GeneralPage* general = new GeneralPage(&sheet);
    OvPageSearch* search = new OvPageSearch(&sheet);

    // Adds both pages to one sheet, which is what lets a choice on the General page change what
    // the Search page says. The order of the calls is the order of the tabs.
    SearchingSheet()
    {
        sheet.AddPage(general, QStringLiteral("General"));
        sheet.AddPage(search, QStringLiteral("Search"));
    }
    // Both pages filled from p, as the sheet fills them.
    bool Show(OvEstimatorGridParam* p) { return general->SetPageParameter(p) && search->SetPageParameter(p); }
    // Both pages filled for so many samples, the minimum chosen.
    template <class Param>
    bool ShowCounts(quint64 samples, quint64 minimum)
    {
        // Lives only until this returns, while the tests go on using the pages; what they read
        // afterwards goes into a parameter of their own.
        Param p;
        p.maxDataAll = p.maxDataPerSector = samples;
        p.minDataAll = minimum;
        // Fills the pages but gives the sheet itself no parameter. A test that goes on to invoke
        // the sheet's accept calls SetEstimatorParameter first.
        return Show(&p);
    }
};
using LocalFitSheet = SearchingSheet<OvPageLocalPolynomial>;
using KrigingSheet = SearchingSheet<OvPageKriging>;

} // namespace

// Qt Test runs the private slots in the order they are declared. A slot whose name ends in _data
// fills the table for the slot named before the suffix, which then runs once for each row. Sheets
// and pages are local to the tests; m_boxes is the one state the slots share.
class TestGriddingPages : public QObject
{
    Q_OBJECT

    QStringList m_boxes;

private slots:
    void initTestCase()
    {
        // Answers each box with Ok and shows nothing, because a modal box would wait for a user
        // and hang the run. Title and text are kept as one string joined by a bar, the form the
        // tests compare with. The lambda holds this object and stays installed for the whole run.
        OvUiPrompts::SetMessageBoxHook([this](OvUiPrompts::EBoxKind, QWidget*, const QString& title,
                                              const QString& text, QMessageBox::StandardButtons) {
            m_boxes << title + QLatin1Char('|') + text;
            return QMessageBox::Ok;
        });
    }

    // Qt Test calls this before each row as well as before each test, so the exact lists compared
    // below hold only what the current row caused.
    void init() { m_boxes.clear(); }

    // Follows the page through a fill, an edit and a second fill. The spacing and width fields are
    // derived ones: they must follow a changed count or limit at once.
    void geometryFillAndSpacing()
    {
        OvSheetEstimator2DBase sheet;
        auto* page = new OvPageGridGeometry(&sheet);
        OvEstKrigParam p;
        fillGrid(p);
        // Makes the two spacings differ, so the tolerance shows which one it is derived from: 200
        // / 20 = 10 across and 100 / 5 = 20 up.
        p.xNodeCount = 21;
        p.yNodeCount = 6;
        p.samePointTolerance = 5.0;
        QVERIFY(page->SetPageParameter(&p));
        // Spacings 10 and 20: a hundredth of the smaller, a fifth of that as step.
        auto* tolerance = child<QDoubleSpinBox>(page, "SpinTolerance");
        // 10 / 100 = 0.1 and 0.1 / 5 = 0.02. The box does not show the 5.0 that the parameter
        // carried: the page works the tolerance out from the grid.
        QCOMPARE(tolerance->value(), 0.1);
        QCOMPARE(tolerance->singleStep(), 0.02);
        QCOMPARE(child<QLineEdit>(page, "TxtGridInvalid")->text(), QStringLiteral("1.70141e+38"));
        p.xNodeCount = 201;
        p.yNodeCount = 101;
        QVERIFY(page->SetPageParameter(&p));
        QCOMPARE(child<QLineEdit>(page, "TxtDx")->text(), QStringLiteral("1"));
        QCOMPARE(child<QLineEdit>(page, "TxtWidth")->text(), QStringLiteral("200"));
        // The signals of the box and of the field must reach the spacing without another fill: 200
        // / 100 = 2 here, then 400 / 100 = 4 once the maximum is raised.
        child<QSpinBox>(page, "SpinXCount")->setValue(101);
        QCOMPARE(child<QLineEdit>(page, "TxtDx")->text(), QStringLiteral("2"));
        setText(page, "TxtMaxX", QStringLiteral("400"));
        QCOMPARE(child<QLineEdit>(page, "TxtDx")->text(), QStringLiteral("4"));
        QCOMPARE(child<QLineEdit>(page, "TxtWidth")->text(), QStringLiteral("400"));
        // Filling twice does not double the connections (the slot would still agree), and
        // the round trip carries every shown field back.
        QVERIFY(page->SetPageParameter(&p));
        setText(page, "TxtObjName", QStringLiteral("Grid"));
        setText(page, "TxtGridInvalid", QStringLiteral("-9999"));
        OvEstKrigParam out;
        QVERIFY(page->GetPageParameters(&out));
        QCOMPARE(out.outputName, QStringLiteral("Grid"));
        // The limit of 400 and the 101 columns put in above are gone, because the second fill put
        // the parameter's own 200 and 201 back on the page.
        QCOMPARE(out.xMax, 200.0);
        QCOMPARE(out.xNodeCount, quint64(201));
        QCOMPARE(out.yNodeCount, quint64(101));
        QCOMPARE(out.targetInvalidValue, -9999.0);
        // The text field feeds the target's invalid value alone; the one for the source data keeps
        // its default.
        QCOMPARE(out.originalInvalidValue, OV_DEFAULT_INVALID_VALUE);
        // Derived anew by the second fill from a spacing of 1: 1 / 100 = 0.01.
        QCOMPARE(out.samePointTolerance, 0.01);
    }

    // The geometry fields accept and read one form in every locale.
    void geometryFieldsInEveryLocale_data()
    {
        ovAddTypedNumberRows(QStringLiteral("-9999.5"));
    }
    // Types into the fields key by key, since the rule under test acts while the text is being
    // entered. Each row gives a locale and one way of typing -9999.5.
    void geometryFieldsInEveryLocale()
    {
        QFETCH(QString, locale);
        QFETCH(QString, typed);
        OvSheetEstimator2DBase sheet;
        OvPageGridGeometry* page = nullptr;
        {
            // Only the page's construction falls within this block. Filling, typing and reading
            // come after it, so the page must not depend on the default locale staying as it was
            // when its fields were made.
            OvDefaultLocale scope(locale);
            page = new OvPageGridGeometry(&sheet);
        }
        OvEstKrigParam p;
        fillGrid(p);
        QVERIFY(page->SetPageParameter(&p));
        // Filled fields show their leading digits.
        for (const char* name : {"TxtMinX", "TxtMaxY", "TxtDx", "TxtGridInvalid"})
            QVERIFY2(child<QLineEdit>(page, name)->cursorPosition() == 0, name);
        // Whatever form the row typed, the field must end up showing the one form with a point.
        QCOMPARE(ovTypeInto(child<QLineEdit>(page, "TxtGridInvalid"), typed), QStringLiteral("-9999.5"));
        // A comma that may still group thousands stays as typed while the edit goes on, and
        // is read as the point.
        QCOMPARE(ovTypeInto(child<QLineEdit>(page, "TxtMaxX"), QStringLiteral("412,5")), QStringLiteral("412,5"));
        OvEstKrigParam out;
        QVERIFY(page->GetPageParameters(&out));
        QCOMPARE(out.targetInvalidValue, -9999.5);
        // The text still reads 412,5 on the screen, yet the value is 412.5 and not 4125.
        QCOMPARE(out.xMax, 412.5);
    }

    // Every spin box of every page reads what is typed by the number fields' rule in every
    // locale, and the page gives the number read in its parameter; the spacing beside a
    // line count follows it. While a text is refused ("2,000", though "2" was taken on the
    // way), the page shows and gives all it did before the edit.
    void spinBoxesInEveryLocale_data() { ovAddSpinRows(); }
    // Each row walks through the whole table of pages and each spin box on them. Every entry gets
    // a sheet of its own, so a page cannot be affected by one tried before it.
    void spinBoxesInEveryLocale()
    {
        const OvSpinRow row = ovSpinRow();
        for (const SpinPage& entry : spinPages()) {
            OvSheetEstimator2DBase sheet;
            OvPageEstimatorBase* page = nullptr;
            {
                OvDefaultLocale scope(row.locale);
                page = entry.make(&sheet);
            }
            // Serves twice: it fills the page, and the callback below has the page write into it
            // again after each typed text, so its fields always tell what the page gives at that
            // moment.
            std::unique_ptr<OvEstimatorGridParam> parameter = entry.parameter();
            QVERIFY2(page->SetPageParameter(parameter.get()), entry.name);
            // One snapshot for each box, all taken before the first key. Comparing with them later
            // holds only while the boxes tried earlier show their first values again.
            QHash<const QWidget*, QStringList> shownBefore;
            for (QAbstractSpinBox* box : page->findChildren<QAbstractSpinBox*>())
                shownBefore.insert(box, shownBy(page, box));
            // The helper types into each box and calls back with the box and the number it should
            // now stand for. A failed check macro returns from the lambda alone, not from this
            // slot.
            const int taken = ovCheckSpinBoxes(page, row, [&](QAbstractSpinBox* box, double read) {
                QVERIFY2(page->GetPageParameters(parameter.get()), entry.name);
                // QHash::value gives an empty function for a name that has no reading, and an
                // empty std::function is false, so such a box skips the comparison.
                if (const Reading given = entry.readings.value(box->objectName()))
                    QCOMPARE(given(parameter.get()), read);
                // A refused text must leave the rest of the page alone, derived fields included.
                // Had the 2 of 2,000 been passed on, the spacing beside the count would have
                // changed, and the snapshot would tell.
                if (!box->hasAcceptableInput()) {
                    QCOMPARE(shownBy(page, box), shownBefore.value(box));
                    return;
                }
                // With a single line there is no step to divide by (read - 1 is 0), so the page is
                // expected to show 0. Otherwise the extent is divided by the steps: 4000 over 201
                // columns gives 20.
                const auto spacing = [&](double low, double high) {
                    return read < 2 ? QStringLiteral("0") : QString::number((high - low) / (read - 1), 'g', 10);
                };
                if (box->objectName() == QLatin1String("SpinXCount"))
                    QCOMPARE(child<QLineEdit>(page, "TxtDx")->text(), spacing(parameter->xMin, parameter->xMax));
                else if (box->objectName() == QLatin1String("SpinYCount"))
                    QCOMPARE(child<QLineEdit>(page, "TxtDy")->text(), spacing(parameter->yMin, parameter->yMax));
            });
            // Checks that fail inside the helper or the callback cannot end this function, so the
            // count handed back is what stops it; a negative one counts as failure.
            QVERIFY2(taken >= 0, entry.name);
        }
    }

    // On the sheet a decimal comma is the point, and a text that may mean two numbers
    // stops OK with the focus on it and the reason shown there and in the status bar. Enter,
    // in a box or a field, does what OK does, though the sheet shows no Apply: it runs with
    // the numbers read, or shows the refusal, which leaves the status bar once mended. While
    // a text is refused, though a number was taken on the way ("2" of "2,000"), the sheet
    // shows all it did before the edit: the length and spacing beside a minimum too.
    void sheetTakesCommasAndRefusesTwoSeparators_data()
    {
        QTest::addColumn<QString>("locale");
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        // NaN marks a text that must be refused; any other value is the number that must reach the
        // parameter.
        QTest::addColumn<double>("read");
        QTest::addColumn<bool>("enter");
        for (const QString& locale : ovFieldLocales()) {
            for (const bool enter : {false, true}) {
                // Adds the same case for each locale, once ended by a click on OK and once by
                // Enter. With 12 cases that makes 24 rows for each locale.
                auto row = [&](const char* name, const char* box, const char* typed, double read) {
                    QTest::addRow("%s %s%s", qPrintable(locale), name, enter ? " enter" : "")
                        << locale << box << typed << read << enter;
                };
                row("power", "SpinPower", "1,5", 1.5);
                row("ratio", "SpinRatio", "1,5", 1.5);
                row("radius", "SpinRadius1", "30000,5", 30000.5);
                row("tolerance", "SpinTolerance", "2,5", 2.5);
                row("power decimals", "SpinPower", "2,25", 2.25);
                // Three digits after a single comma may be a decimal part or a group of thousands,
                // 12.5 or 12500, so the text is refused. In 30000,5 above, one digit cannot be a
                // group, which leaves a single reading.
                row("radius thousands", "SpinRadius1", "12,500", qQNaN());
                row("power grouped", "SpinPower", "1.234,5", qQNaN());
                row("radius grouped", "SpinRadius1", "1,234.5", qQNaN());
                // A count takes whole numbers, so a comma that a length would read as the point
                // has no meaning here.
                row("count grouped", "SpinXCount", "1,5", qQNaN());
                row("count thousands", "SpinXCount", "2,000", qQNaN());
                row("minimum x thousands", "TxtMinX", "2,000", qQNaN());
                row("minimum y thousands", "TxtMinY", "2,000", qQNaN());
            }
        }
    }
    // Runs the whole sheet and not one page, because the focus, the tab in front, the tip and the
    // status bar all take part in a refusal. The parameter p is the sheet's target: it is written
    // on success and must stay as it was on a refusal.
    void sheetTakesCommasAndRefusesTwoSeparators()
    {
        QFETCH(QString, locale);
        QFETCH(QString, box);
        QFETCH(QString, typed);
        QFETCH(double, read);
        QFETCH(bool, enter);
        // A grid in UTM metres: x 500000-504000 with 201 columns, y 4100000-4103000 with 151 rows.
        OvEstInverseDistanceParam p;
        fillGrid(p);
        p.xMin = 500000;
        p.xMax = 504000;
        p.yMin = 4100000;
        p.yMax = 4103000;
        p.yNodeCount = 151;
        p.maxDataAll = p.maxDataPerSector = 500;
        p.radius1 = p.radius2 = 40000;
        // The window whose status bar tells of a refusal.
        QMainWindow main;
        // This text has to come back once the refused number is mended. The window is never handed
        // to the sheet, so whatever shows the refusal has to find it by itself.
        main.statusBar()->showMessage(QStringLiteral("Ready"));
        OvSheetEstimator2DBase sheet;
        {
            OvDefaultLocale scope(locale);
            sheet.AddPage(new OvPageGridGeometry(&sheet), QStringLiteral("Geometry"));
            sheet.AddPage(new OvPageSearch(&sheet), QStringLiteral("Search"));
            sheet.AddPage(new OvPageInverseGeneral(&sheet), QStringLiteral("General"));
        }
        QVERIFY(sheet.SetEstimatorParameter(&p));
        // The sheet must really be on the screen: the focus, the visibility of the tip and the
        // mouse click below are not settled for a hidden window.
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        auto* field = sheet.findChild<QWidget*>(box);
        QTabWidget* tabs = sheet.GetTabWidget();
        // Brings the tab that holds the field to the front, since a widget on a hidden tab does
        // not take the focus or the keys.
        for (int i = 0; i < tabs->count(); ++i) {
            if (tabs->widget(i)->isAncestorOf(field))
                tabs->setCurrentIndex(i);
        }
        // Spin boxes and line edits both have a property named text, so one line reads either. The
        // value is kept to be typed back after a refusal.
        const QString mendedText = field->property("text").toString();
        const QStringList shownBefore = shownBy(&sheet, field);
        field->setFocus();
        if (auto* spin = qobject_cast<QAbstractSpinBox*>(field))
            spin->clear();
        else
            qobject_cast<QLineEdit*>(field)->clear();
        // Sent key by key, so validators and change signals run on each partial text. That is how
        // the 2 of 2,000 comes to be taken on the way.
        QTest::keyClicks(field, typed);
        // What the field really shows after typing. It is compared again after the refusal, which
        // must not alter or clear it.
        const QString kept = field->property("text").toString();
        if (enter) {
            QTest::keyClick(field, Qt::Key_Return);
        } else {
            // Leaves the field's tab before OK is pressed: from the first tab to the second, from
            // another to the first. A refusal then has to bring the right tab back before it can
            // give the field the focus.
            tabs->setCurrentIndex(tabs->currentIndex() == 0 ? 1 : 0);
            QPushButton* ok = nullptr;
            for (QPushButton* button : sheet.findChildren<QPushButton*>())
                if (button->text() == QLatin1String("OK"))
                    ok = button;
            QTest::mouseClick(ok, Qt::LeftButton);
        }
        if (qIsNaN(read)) {
            QVERIFY(sheet.isVisible());
            QCOMPARE(QApplication::focusWidget(), field);
            QCOMPARE(field->property("text").toString(), kept);
            QVERIFY(QToolTip::isVisible());
            QVERIFY2(QToolTip::text().startsWith(QLatin1Char('"') + typed + QLatin1Char('"')),
                     qPrintable(QToolTip::text()));
            QCOMPARE(main.statusBar()->currentMessage(), QToolTip::text());
            // The test never set the power, so 2.0 is the value p started with: the refused OK has
            // not written a number from the power box.
            QCOMPARE(p.power, 2.0);
            QCOMPARE(shownBy(&sheet, field), shownBefore);
            // Mended, the refusal leaves the status bar.
            auto* text = qobject_cast<QLineEdit*>(field);
            (text ? text : field->findChild<QLineEdit*>())->selectAll();
            // The first key replaces the whole selection, so the field passes through partial
            // texts on its way back to the first one. By the end the message and the derived
            // fields must have followed it back.
            QTest::keyClicks(field, mendedText);
            QCOMPARE(main.statusBar()->currentMessage(), QStringLiteral("Ready"));
            QCOMPARE(shownBy(&sheet, field), shownBefore);
            return;
        }
        QCOMPARE(sheet.result(), int(QDialog::Accepted));
        // Of the boxes in the rows that are accepted, the tolerance is the one left for the last
        // branch. A new accepted row for another box needs a branch of its own here.
        const double given = box == QLatin1String("SpinPower")   ? p.power
                             : box == QLatin1String("SpinRatio") ? p.anisotropyRatio
                             : box == QLatin1String("SpinRadius1") ? p.radius1
                                                                   : p.samePointTolerance;
        QCOMPARE(given, read);
    }

    // The focus column names the field that must hold the focus after the refusal; an empty one
    // means that the focus is not checked.
    void geometryChecks_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("xCount");
        QTest::addColumn<QString>("focus");
        QTest::newRow("no name") << "TxtObjName" << "" << 201 << "TxtObjName";
        // A minimum of 300 lies above the maximum of 200, and it is the maximum that is pointed
        // at.
        QTest::newRow("x reversed") << "TxtMinX" << "300" << 201 << "TxtMaxX";
        QTest::newRow("y reversed") << "TxtMinY" << "300" << 201 << "TxtMaxY";
        // The spacings are shown disabled: they cannot take the focus.
        QTest::newRow("one column") << "TxtObjName" << "Grid" << 1 << "";
        // Both limits are 200, so the extent and with it the spacing are 0. The row below does the
        // same for y with both limits at 0.
        QTest::newRow("no x extent") << "TxtMinX" << "200" << 201 << "";
        QTest::newRow("no y extent") << "TxtMaxY" << "0" << 201 << "";
    }

    // Asks the same refusal in three ways: from the page's check, from reading the page, and from
    // the sheet's OK.
    void geometryChecks()
    {
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(int, xCount);
        QFETCH(QString, focus);
        OvSheetEstimator2DBase sheet;
        auto* page = new OvPageGridGeometry(&sheet);
        sheet.AddPage(page, QStringLiteral("Geometry"));
        OvEstKrigParam p;
        fillGrid(p);
        QVERIFY(sheet.SetEstimatorParameter(&p));
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        // Each row goes through both lines and usually upsets one of them: most leave the count at
        // the 201 already filled in, and the row with one column puts in a harmless name.
        setText(page, field.toLatin1().constData(), text);
        child<QSpinBox>(page, "SpinXCount")->setValue(xCount);
        QVERIFY(!page->IsParameterOK());
        // IsParameterOK does more than answer: it also moves the focus to the field at fault,
        // which needs the shown window.
        if (!focus.isEmpty())
            QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        OvEstKrigParam out;
        QVERIFY(!page->GetPageParameters(&out));
        // Invoked by name through the meta-object, which reaches a slot whatever its access in the
        // class.
        QVERIFY(QMetaObject::invokeMethod(&sheet, "accept"));
        // Exactly one box, although the page refused twice before OK: the page's own checks stay
        // silent and the sheet does the telling.
        QCOMPARE(m_boxes, QStringList{QStringLiteral("Orve|Getting parameter error!")});
        QVERIFY(sheet.isVisible());
    }

    void searchDefaults_data()
    {
        QTest::addColumn<quint64>("samples");
        QTest::addColumn<int>("sectors");
        QTest::addColumn<int>("all");
        QTest::addColumn<int>("each");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<int>("blank");
        // 500 samples offer 64 at most, though the box itself goes up to 500. Fewer than 64
        // samples are offered whole, as the 50 in the next row.
        QTest::newRow("500") << quint64(500) << 4 << 64 << 64 << 8 << 4;
        QTest::newRow("50") << quint64(50) << 1 << 50 << 50 << 8 << 1;
    }

    // The menu's defaults for n samples, shown on the search page.
    void searchDefaults()
    {
        QFETCH(quint64, samples);
        OvSheetEstimator2DBase sheet;
        auto* page = new OvPageSearch(&sheet);
        OvEstKrigParam p;
        p.maxDataAll = p.maxDataPerSector = samples;
        p.minDataAll = 8;
        // The choice of one sector for few samples is made here, in the parameter; the page only
        // has to show it. With 500 samples the parameter keeps its own sectors, of which the row
        // expects 4.
        if (samples < 100)
            p.sectorCount = 1, p.maxEmptySectors = 1;
        p.radius1 = 300;
        p.radius2 = 100;
        QVERIFY(page->SetPageParameter(&p));
        QTEST(child<QSpinBox>(page, "SpinSectorsCount")->value(), "sectors");
        QTEST(child<QSpinBox>(page, "SpinMaxNumAll")->value(), "all");
        QTEST(child<QSpinBox>(page, "SpinMaxNumEach")->value(), "each");
        QTEST(child<QSpinBox>(page, "SpinMinNumInAll")->value(), "minimum");
        QTEST(child<QSpinBox>(page, "SpinBlankSectors")->value(), "blank");
        // The range follows the samples there are, not the 64 that may be shown, so a user can
        // still ask for more.
        QCOMPARE(child<QSpinBox>(page, "SpinMaxNumAll")->maximum(), int(samples));
        // 300 and 100 were given and both boxes show 100, the smaller: the page opens on a circle.
        QCOMPARE(child<QDoubleSpinBox>(page, "SpinRadius1")->value(), 100.0);
        QCOMPARE(child<QDoubleSpinBox>(page, "SpinRadius2")->value(), 100.0);
        QVERIFY(page->IsParameterOK());
    }

    // The local polynomial's order sets the fewest samples its search takes: the search page keeps
    // the minimum chosen and says beside it what the run takes and why, for each order.
    void localFitShowsItsLeastMinimum()
    {
        LocalFitSheet sheet;
        OvPageLocalPolynomial* general = sheet.general;
        OvPageSearch* search = sheet.search;
        // A polynomial of order 3 in x and y has 1 + 2 + 3 + 4 = 10 terms, which at three samples
        // each makes the 30 in the text below.
        OvEstLocalPolynomialParam p; // order 3
        p.maxDataAll = p.maxDataPerSector = 50;
        p.minDataAll = 8;
        QVERIFY(general->SetPageParameter(&p));
        QVERIFY(search->SetPageParameter(&p));
        auto* minimum = child<QSpinBox>(search, "SpinMinNumInAll");
        auto* why = child<QLabel>(search, "LabelLeast");
        QCOMPARE(minimum->value(), 8);
        QVERIFY(!why->isHidden());
        QCOMPARE(why->text(), QStringLiteral("A fit of order 3 takes at least 30 samples, three for each of its 10 "
                                             "terms:\nwith fewer it passes through them and swings far between them.\n"
                                             "The run takes at least 30 samples at each node, not 8;\na node whose "
                                             "sectors cannot give 30 takes its nearest others up to 30."));
        // The minimum shown goes to the run, which raises it to the floor as the page says.
        OvEstLocalPolynomialParam out;
        QVERIFY(search->GetPageParameters(&out));
        // The page hands over the 8 it shows and not the 30 it speaks of. If it wrote the raised
        // number, going back to a lower order would no longer find the user's choice.
        QCOMPARE(out.minDataAll, quint64(8));
        // Order 1 has 3 terms and so needs 9 samples; order 2 has 6 and needs 18. Checking the
        // button on one page must rewrite the line on the other, while the minimum stays at 8.
        child<QRadioButton>(general, "RadioLinear")->setChecked(true);
        QCOMPARE(minimum->value(), 8);
        QVERIFY(why->text().contains(QStringLiteral("The run takes at least 9 samples at each node, not 8;")));
        child<QRadioButton>(general, "RadioQuadratic")->setChecked(true);
        QCOMPARE(minimum->value(), 8);
        QVERIFY(why->text().contains(QStringLiteral("The run takes at least 18 samples at each node, not 8;")));
        // A maximum from all sectors below it is kept, and the line says the run takes more.
        child<QSpinBox>(search, "SpinMaxNumAll")->setValue(3);
        QCOMPARE(child<QSpinBox>(search, "SpinMaxNumAll")->value(), 3);
        // Lowering the maximum to 3 pulls the minimum down with it, which is why the line now says
        // not 3 instead of not 8. Both are raised to 18 by the run, so the page has nothing to
        // refuse.
        QVERIFY(why->text().contains(QStringLiteral("The run takes at least 18 samples at each node, not 3, up to 18 "
                                                    "in all")));
        QVERIFY(search->IsParameterOK());
        // Fewer samples than that in all: the page offers every one of them.
        OvEstLocalPolynomialParam few;
        few.maxDataAll = few.maxDataPerSector = 12;
        few.minDataAll = 8;
        // Only the search page is filled again. The order it names is the 2 still checked on the
        // general page, not the one that few carries. 12 samples are fewer than 18 but more than
        // the 6 terms, so the fit is possible with all of them.
        QVERIFY(search->SetPageParameter(&few));
        QCOMPARE(minimum->value(), 8);
        QVERIFY(why->text().startsWith(QStringLiteral(
            "A fit of order 2 takes at least 18 samples, three for each of its 6 terms:\nwith fewer it passes through "
            "them and swings far between them.\nThere are 12 samples: each node's fit takes every one of them.")));

        // A sheet that opens on a linear fit (the button already checked, so no toggle tells it)
        // shows that fit's least at once.
        LocalFitSheet linearSheet;
        OvPageLocalPolynomial* linearGeneral = linearSheet.general;
        OvPageSearch* linearSearch = linearSheet.search;
        OvEstLocalPolynomialParam linear(1, 1, 1, 0);
        linear.maxDataAll = linear.maxDataPerSector = 50;
        linear.minDataAll = 8;
        // Filled in the reverse order of the sheet above: the search page first, then the general
        // page. The line must come out right either way, so the second fill has to reach a page
        // that is already shown.
        QVERIFY(linearSearch->SetPageParameter(&linear));
        QVERIFY(linearGeneral->SetPageParameter(&linear));
        QCOMPARE(child<QSpinBox>(linearSearch, "SpinMinNumInAll")->value(), 8);
        QVERIFY(!child<QLabel>(linearSearch, "LabelLeast")->isHidden());
        QVERIFY(child<QLabel>(linearSearch, "LabelLeast")->text().contains(QStringLiteral("at least 9 samples at each node")));
    }

    // Samples that cannot make the fit chosen (no more of them than its terms): the search page
    // says why and the way out, and refuses; a lower order they can make is taken, with every sample.
    void localFitOfTooFewSamplesIsRefused()
    {
        LocalFitSheet sheet;
        OvPageLocalPolynomial* general = sheet.general;
        OvPageSearch* search = sheet.search;
        // Order 2 has 6 terms and needs one sample more than that, 7; there are 5. Order 1 has 3
        // terms and needs 4, so it is the way out that the text names.
        OvEstLocalPolynomialParam p(2, 2, 2, 0);
        p.maxDataAll = p.maxDataPerSector = 5;
        p.minDataAll = 5;
        p.sectorCount = p.maxEmptySectors = 1;
        QVERIFY(general->SetPageParameter(&p));
        QVERIFY(search->SetPageParameter(&p));
        auto* minimum = child<QSpinBox>(search, "SpinMinNumInAll");
        auto* why = child<QLabel>(search, "LabelLeast");
        QCOMPARE(minimum->value(), 5);
        QCOMPARE(child<QSpinBox>(search, "SpinMaxNumAll")->value(), 5);
        QVERIFY(!why->isHidden());
        QCOMPARE(why->text(), QStringLiteral("5 samples cannot make a local fit of order 2: its 6 terms need at least 7 "
                                             "samples.\nChoose order 1."));
        QVERIFY(!search->IsParameterOK());
        child<QRadioButton>(general, "RadioLinear")->setChecked(true);
        // 5 is below the 9 a linear fit would like, yet the page accepts it, because there are no
        // more samples to be had.
        QCOMPARE(minimum->value(), 5);
        QVERIFY(search->IsParameterOK());
        OvEstLocalPolynomialParam out;
        QVERIFY(search->GetPageParameters(&out));
        QCOMPARE(out.minDataAll, quint64(5));

        // Three samples make no fit the page offers.
        OvEstLocalPolynomialParam three(1, 1, 1, 0);
        // One short of the 4 that order 1 needs. With no lower order to offer, the text sends the
        // user to another method instead.
        three.maxDataAll = three.maxDataPerSector = three.minDataAll = 3;
        QVERIFY(search->SetPageParameter(&three));
        QCOMPARE(minimum->value(), 3);
        QCOMPARE(why->text(), QStringLiteral("3 samples cannot make a local fit of order 1: its 3 terms need at least 4 "
                                             "samples.\nGrid them by another method."));
        QVERIFY(!search->IsParameterOK());
    }

    // A drift's terms set the fewest samples each node's search takes, one more than them: the
    // search page's minimum shows it and says why, and gives the number chosen back without a drift
    // or with simple kriging, which has none. Samples fewer than the drift's terms are refused with
    // a smaller drift they can make; as many as its terms and one more are taken whole.
    void driftShowsItsLeastMinimum()
    {
        KrigingSheet sheet;
        QVERIFY(sheet.ShowCounts<OvEstKrigParam>(500, 2));
        auto* minimum = child<QSpinBox>(sheet.search, "SpinMinNumInAll");
        auto* why = child<QLabel>(sheet.search, "LabelLeast");
        auto* drift = child<QComboBox>(sheet.general, "CboKrigDriftType");
        auto* type = child<QComboBox>(sheet.general, "CboKrigType");
        QCOMPARE(minimum->value(), 2);
        QVERIFY(why->isHidden());
        drift->setCurrentIndex(OvEstKrigParam::eQuadraticDrift);
        // The floor of a quadratic drift is 6 + 1 = 7, but the box keeps the 2; the line beside it
        // tells the difference.
        QCOMPARE(minimum->value(), 2);
        QVERIFY(!why->isHidden());
        QVERIFY(why->text().startsWith(QStringLiteral("Kriging with a quadratic drift takes at least 7 samples at each node:\n"
                                                      "with only as many as its 6 terms a node's estimate is the drift's "
                                                      "polynomial through them,\nand samples nearly in line swing it far.\n"
                                                      "The run takes at least 7 samples at each node, not 2;")));
        OvEstKrigParam out;
        QVERIFY(sheet.search->GetPageParameters(&out));
        QCOMPARE(out.minDataAll, quint64(2));
        drift->setCurrentIndex(OvEstKrigParam::eLinearDrift);
        QCOMPARE(minimum->value(), 2);
        QVERIFY(why->text().contains(QStringLiteral("The run takes at least 4 samples at each node, not 2;")));
        // The drift box still stands on linear. Simple kriging uses no drift, so the line has to
        // look at both choices and not at the drift alone.
        type->setCurrentIndex(OvEstKrigParam::eSimple);
        QCOMPARE(minimum->value(), 2);
        QVERIFY(why->isHidden());
        type->setCurrentIndex(OvEstKrigParam::eOrdinary);
        QCOMPARE(minimum->value(), 2);

        // Too few samples for the drift chosen: the way out, and the page refuses.
        const struct
        {
            // The drift offered depends on the samples: 5 or 3 are enough for the 3 terms of a
            // linear drift, 2 are not, and no drift is left. The texts ask for as many samples as
            // terms, 6 and not 7, because a count equal to the terms is still accepted and taken
            // whole.
            int drift;
            quint64 samples;
            const char* why;
        } few[] = {{OvEstKrigParam::eQuadraticDrift, 5,
                    "5 samples cannot make a kriging with a quadratic drift: its 6 terms need at least 6 samples.\n"
                    "Choose a linear drift."},
                   {OvEstKrigParam::eQuadraticDrift, 3,
                    "3 samples cannot make a kriging with a quadratic drift: its 6 terms need at least 6 samples.\n"
                    "Choose a linear drift."},
                   {OvEstKrigParam::eQuadraticDrift, 2,
                    "2 samples cannot make a kriging with a quadratic drift: its 6 terms need at least 6 samples.\n"
                    "Choose no drift."},
                   {OvEstKrigParam::eLinearDrift, 2,
                    "2 samples cannot make a kriging with a linear drift: its 3 terms need at least 3 samples.\n"
                    "Choose no drift."},
                   {OvEstKrigParam::eLinearDrift, 1,
                    "1 sample cannot make a kriging with a linear drift: its 3 terms need at least 3 samples.\n"
                    "Choose no drift."}};
        // The sheet shown for so many samples, the minimum chosen 2.
        const auto show = [&sheet](int driftType, quint64 samples) {
            // Goes through both pages, so the drift box is set by the fill here and not by hand as
            // above.
            OvEstKrigParam q;
            q.driftType = driftType;
            q.maxDataAll = q.maxDataPerSector = samples;
            q.minDataAll = 2;
            return sheet.Show(&q);
        };
        for (const auto& row : few) {
            QVERIFY(show(row.drift, row.samples));
            QCOMPARE(why->text(), QString::fromLatin1(row.why));
            QVERIFY(!sheet.search->IsParameterOK());
            QCOMPARE(child<QSpinBox>(sheet.search, "SpinMaxNumAll")->value(), int(row.samples));
            // OK says the page's reason too.
            OvEstKrigParam target;
            // The sheet's accept works on the sheet's own parameter, which show does not set. The
            // target must stay alive until accept has run.
            target.driftType = row.drift;
            target.maxDataAll = target.maxDataPerSector = row.samples;
            target.minDataAll = 2;
            QVERIFY(sheet.sheet.SetEstimatorParameter(&target));
            // init empties the list only between tests, and this loop goes through several
            // refusals within one.
            m_boxes.clear();
            QVERIFY(QMetaObject::invokeMethod(&sheet.sheet, "accept"));
            QCOMPARE(m_boxes, QStringList{QStringLiteral("Orve|Getting parameter error!\n") + QString::fromLatin1(row.why)});
        }
        // As many as the terms, or one more: every node takes every one of them.
        const struct
        {
            int drift;
            quint64 samples;
        } whole[] = {{OvEstKrigParam::eQuadraticDrift, 6}, {OvEstKrigParam::eQuadraticDrift, 7},
                     {OvEstKrigParam::eLinearDrift, 3}};
        // Six samples for six terms lie below the floor of 7 and are still accepted: a search
        // cannot be asked for more samples than there are.
        for (const auto& row : whole) {
            QVERIFY(show(row.drift, row.samples));
            QCOMPARE(child<QSpinBox>(sheet.search, "SpinMaxNumAll")->value(), int(row.samples));
            QVERIFY(why->text().contains(QStringLiteral("\nThere are %1 samples: each node's kriging takes every one of them.")
                                             .arg(row.samples)));
            QVERIFY(sheet.search->IsParameterOK());
        }
        drift->setCurrentIndex(OvEstKrigParam::eNoDrift);
        QVERIFY(sheet.search->IsParameterOK());
    }

    // The page holds one state: the boxes keep what was typed, in whatever order the counts and the
    // drift are chosen, and the run is handed exactly those. The line says what the run's rule makes
    // of them, worked out here by hand: a quadratic drift takes at least its 6 terms and one, a linear
    // one its 3 and one; a minimum below that rises to it, and so do the caps where the sectors
    // cannot give it. Caps that can never give a minimum the run keeps are said, and OK refuses
    // them; a count typed past its box's range is said and refused, not cut.
    void searchShowsWhatTheRunTakes()
    {
        // One sheet is carried through the whole test, and each step starts from what the one
        // before left in the boxes. Moving or dropping a step changes the numbers that the later
        // ones expect.
        KrigingSheet sheet;
        OvEstKrigParam p;
        p.maxDataAll = p.maxDataPerSector = 500;
        p.minDataAll = 8;
        QVERIFY(sheet.Show(&p));
        auto* minimum = child<QSpinBox>(sheet.search, "SpinMinNumInAll");
        auto* all = child<QSpinBox>(sheet.search, "SpinMaxNumAll");
        auto* each = child<QSpinBox>(sheet.search, "SpinMaxNumEach");
        auto* sectors = child<QSpinBox>(sheet.search, "SpinSectorsCount");
        auto* why = child<QLabel>(sheet.search, "LabelLeast");
        auto* drift = child<QComboBox>(sheet.general, "CboKrigDriftType");
        // Leaves the edit open: no Return and no change of focus, which is the state in which a
        // refused text is told about.
        const auto typeText = [&](QSpinBox* box, const QString& text) {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, text);
        };
        // Adds the Return that ends the edit, so the value is settled before the next step looks
        // at it.
        const auto type = [&](QSpinBox* box, int value) {
            typeText(box, QString::number(value));
            QTest::keyClick(box, Qt::Key_Return);
        };
        const QString quadraticWhy = QStringLiteral(
            "Kriging with a quadratic drift takes at least 7 samples at each node:\nwith only as many as its 6 terms a "
            "node's estimate is the drift's polynomial through them,\nand samples nearly in line swing it far.");
        // What the page hands over is what it shows; its line, when it says what the run takes or
        // refuses, ends with takes.
        const auto check = [&](int shownMinimum, int shownEach, const QString& takes, bool refused = false) {
            // An empty takes means that the line must say neither what the run takes nor that the
            // search can never find the samples. When refused is set, the same text must also be
            // the reason the page gives the sheet. The checks return from this lambda only.
            QCOMPARE(minimum->value(), shownMinimum);
            QCOMPARE(each->value(), shownEach);
            QCOMPARE(sheet.search->IsParameterOK(), !refused);
            OvEstKrigParam out;
            QCOMPARE(sheet.search->GetPageParameters(&out), !refused);
            if (!refused) {
                QCOMPARE(out.minDataAll, quint64(shownMinimum));
                QCOMPARE(out.maxDataPerSector, quint64(shownEach));
                QCOMPARE(out.maxDataAll, quint64(all->value()));
            }
            const QString line = why->isHidden() ? QString() : why->text();
            QVERIFY2(takes.isEmpty() ? !line.contains(QStringLiteral("The run takes")) && !line.contains(QStringLiteral("never"))
                                     : line.endsWith(takes),
                     qPrintable(line));
            QCOMPARE(sheet.search->RefusalReason(), refused ? takes : QString());
        };
        sectors->setValue(4);
        // Typed first because the other two boxes range up to its value: the range messages in
        // these tests give 6 and 4 as their tops while this one holds 6 and 4.
        type(all, 12);
        type(each, 3);
        type(minimum, 9);
        check(9, 3, QString());
        // The drift chosen after the search: 9 is above its floor of 7, and 4 sectors of 3 give it.
        drift->setCurrentIndex(OvEstKrigParam::eQuadraticDrift);
        // Nothing is raised: 9 is above the floor of 7, and 4 sectors of 3 give 12. The line
        // therefore holds the drift's explanation alone.
        check(9, 3, QString());
        QCOMPARE(why->text(), quadraticWhy);
        type(minimum, 2);
        // The minimum rises from 2 to 7. The caps are not mentioned because 4 x 3 = 12 already
        // covers it.
        check(2, 3, QStringLiteral("The run takes at least 7 samples at each node, not 2;\na node whose sectors cannot give "
                                   "7 takes its nearest others up to 7."));
        QVERIFY(why->text().startsWith(quadraticWhy));
        // Typed 10 and then 9 again: the same page, the same run.
        type(minimum, 10);
        type(minimum, 9);
        check(9, 3, QString());
        // 2 sectors of at most 2: the run's caps rise to give the floor of 7, 4 from each.
        sectors->setValue(2);
        // 2 x 2 = 4 cannot give 7, so each sector must give 7 / 2 rounded up, which is 4.
        type(each, 2);
        type(minimum, 2);
        check(2, 2, QStringLiteral("The run takes at least 7 samples at each node, not 2, up to 4 from each sector;\na node "
                                   "whose sectors cannot give 7 takes its nearest others up to 7."));
        // A minimum at or above the floor is the run's own: 2 sectors of 2 can never give it.
        type(minimum, 8);
        // 8 is above the floor, so the run keeps it, and with it the caps as they are. One sector
        // alone fills a node with a cap of 8 or a minimum of 2; a cap of 8 / 2 = 4 needs samples
        // in both sectors.
        check(8, 2,
              QStringLiteral("The search can never find 8 samples at a node: 2 sectors of at most 2 give 4.\nRaise the "
                             "maximum from each sector to 8, or lower the minimum to 2.\nRaised only to 4, it fills "
                             "only the nodes whose samples lie in 2 sectors or more:\nthose past the samples' edge "
                             "stay blank."),
              true);
        m_boxes.clear();
        // The sheet needs a parameter of its own before OK can run. Giving it one fills the pages
        // again, so the counts that lead to the refusal have to be typed once more.
        OvEstKrigParam target = p;
        target.driftType = OvEstKrigParam::eQuadraticDrift;
        QVERIFY(sheet.sheet.SetEstimatorParameter(&target));
        sectors->setValue(2);
        type(all, 12);
        type(each, 2);
        type(minimum, 8);
        QVERIFY(QMetaObject::invokeMethod(&sheet.sheet, "accept"));
        QCOMPARE(m_boxes, QStringList{QStringLiteral("Orve|Getting parameter error!\nThe search can never find 8 samples at a "
                                                     "node: 2 sectors of at most 2 give 4.\nRaise the maximum from each "
                                                     "sector to 8, or lower the minimum to 2.\nRaised only to 4, it fills "
                                                     "only the nodes whose samples lie in 2 sectors or more:\nthose past "
                                                     "the samples' edge stay blank.")});
        // Without a search the run takes every sample and no cap: nothing to refuse, and the line
        // and OK follow the box both ways.
        auto* none = child<QCheckBox>(sheet.search, "ChkSearch");
        // Checking the box turns the search off. The counts stay as they are behind it, so
        // unchecking must bring the refusal back without anything being typed.
        none->setChecked(true);
        QVERIFY(sheet.search->IsParameterOK());
        QVERIFY(sheet.search->RefusalReason().isEmpty());
        QVERIFY(why->isHidden() || !why->text().contains(QStringLiteral("never")));
        none->setChecked(false);
        QVERIFY(!sheet.search->IsParameterOK());
        QVERIFY(sheet.search->RefusalReason().startsWith(QStringLiteral("The search can never find 8 samples")));
        // 2 sectors of 4 give exactly 8, the smallest cap that lifts the refusal.
        type(each, 4);
        check(8, 4, QString());
        // A maximum from all below a minimum the run keeps.
        drift->setCurrentIndex(OvEstKrigParam::eNoDrift);
        // The minimum of 8 cannot stand under a maximum of 6 and goes down to 6 with it. Two
        // sectors of 4 still cover that, so nothing is refused.
        type(all, 6);
        check(6, 4, QString());
        // A maximum from all below the floor is kept, not refused: the run takes up to the floor.
        drift->setCurrentIndex(OvEstKrigParam::eQuadraticDrift);
        // With the floor at 7 the maximum of 6 must rise to 7. The cap of 4 from each sector stays
        // unmentioned since 2 x 4 = 8 is enough.
        type(minimum, 2);
        check(2, 4, QStringLiteral("The run takes at least 7 samples at each node, not 2, up to 7 in all;\na node whose "
                                   "sectors cannot give 7 takes its nearest others up to 7."));
        // A count past its box's range is said at once and refused, never cut to its first digits.
        typeText(each, QStringLiteral("100"));
        // Keys past the range must stay in the box. If the last one were dropped, the box would
        // hold 10, a number nobody meant.
        QCOMPARE(each->text(), QStringLiteral("100"));
        // Polled, because the line is brought up to date only once the event loop has run.
        QTRY_COMPARE(why->text(), QStringLiteral("\"100\" is outside the range from 1 to 6."));
        QCOMPARE(OvNumberField::FocusRefused(sheet.search), each);
        // 2 x 3 = 6 is one short of 7, so now both caps are raised: the total from 6 to 7 and each
        // sector's from 3 to 4.
        type(each, 3);
        check(2, 3, QStringLiteral("The run takes at least 7 samples at each node, not 2, up to 7 in all, up to 4 from each "
                                   "sector;\na node whose sectors cannot give 7 takes its nearest others up to 7."));
        drift->setCurrentIndex(OvEstKrigParam::eNoDrift);
        check(2, 3, QString());
        QVERIFY(why->isHidden());
    }

    // Caps that can never give the minimum are told with ways out that fill: a cap or a minimum that
    // one sector meets fills a node past the samples' edge (its samples in one sector) as well as one
    // among them; a cap only the sectors together make up fills the one among them alone, as said.
    void neverLineNamesWaysThatFill_data()
    {
        QTest::addColumn<int>("sectors");
        QTest::addColumn<int>("each");
        QTest::addColumn<int>("all");
        QTest::addColumn<int>("minimum");
        QTest::addColumn<QString>("text");
        // 2 x 3 = 6 misses 7 by one. A cap of 7, or a minimum of 3, can be met by one sector
        // alone; 7 / 2 rounded up gives the 4 that needs both.
        QTest::newRow("2 of 3 for 7, one short") << 2 << 3 << 12 << 7
            << QStringLiteral("The search can never find 7 samples at a node: 2 sectors of at most 3 give 6.\nRaise the "
                              "maximum from each sector to 7, or lower the minimum to 3.\nRaised only to 4, it fills "
                              "only the nodes whose samples lie in 2 sectors or more:\nthose past the samples' edge stay blank.");
        // 2 x 4 = 8 covers 7, so there is nothing to tell. An empty text also means that the
        // search itself must fill the node among the samples.
        QTest::newRow("2 of 4 for 7") << 2 << 4 << 12 << 7 << QString();
        // 9 does not divide evenly by 4 sectors: rounded up it gives 3 from each, and three
        // sectors of 3 already make 9. Hence the text speaks of 3 sectors and not of all 4.
        QTest::newRow("4 of 2 for 9, not divided") << 4 << 2 << 64 << 9
            << QStringLiteral("The search can never find 9 samples at a node: 4 sectors of at most 2 give 8.\nRaise the "
                              "maximum from each sector to 9, or lower the minimum to 2.\nRaised only to 3, it fills "
                              "only the nodes whose samples lie in 3 sectors or more:\nthose past the samples' edge stay blank.");
        // The sectors could give far more, 4 x 64; it is the total of 6 that stands in the way. No
        // partial cap is offered, since a single sector of 64 can supply 8.
        QTest::newRow("at most 6 in all") << 4 << 64 << 6 << 8
            << QStringLiteral("The search can never find 8 samples at a node: it takes at most 6 in all.\nRaise the "
                              "maximum from all sectors to 8, or lower the minimum to 6.");
        // Both caps are 5, so raising one alone would leave the other in the way. With one sector
        // there is no partial cap to speak of either.
        QTest::newRow("1 sector of 5") << 1 << 5 << 5 << 8
            << QStringLiteral("The search can never find 8 samples at a node: 1 sector of at most 5 gives 5.\nRaise the "
                              "maximums from all sectors and from each sector to 8, or lower the minimum to 5.");
    }
    // Compares the words with the deed: the text comes from the page's own function, the numbers
    // are read out of that text, and the real searcher is run with them. Changing the wording
    // means changing the patterns below as well.
    void neverLineNamesWaysThatFill()
    {
        QFETCH(int, sectors);
        QFETCH(int, each);
        QFETCH(int, all);
        QFETCH(int, minimum);
        QFETCH(QString, text);
        // The order inside the braces is the minimum, the maximum from all and the maximum from
        // each sector, unlike the order of the columns.
        const OvEstGridSearcher::SearchCounts chosen{quint64(minimum), quint64(all), quint64(each), false};
        QCOMPARE(OvPageSearch::NeverText(quint64(sectors), chosen), text);
        // 400 samples over 100 x 100; one node among them, one past their north-east corner, whose
        // samples all lie in one sector.
        std::vector<Ov3DPoint> points;
        // A lattice of 20 by 20: the remainder of i gives the column and the whole division the
        // row, so the coordinates run from 2.5 to 97.5 in steps of 5.
        for (int i = 0; i < 400; ++i)
            points.emplace_back(2.5 + 5 * (i % 20), 2.5 + 5 * (i / 20), 1.0);
        OvEstimatorSamples list;
        for (const Ov3DPoint& p : points)
            list.emplace_back(p);
        // Builds a new searcher for each try and asks it for the node (x, x), so no setting
        // carries over from one try to the next.
        const auto fills = [&](quint64 perSector, quint64 most, quint64 least, double x) {
            auto p = std::make_unique<OvEstGridSearcherParam>();
            p->xMin = p->yMin = 0;
            p->xMax = p->yMax = 200;
            p->xNodeCount = p->yNodeCount = 3;
            p->dataLimit.SetLimit(0, 0, -1e30, 200, 200, 1e30);
            p->sectorCount = sectors;
            // As many sectors may be empty as there are, so an empty sector never blanks the node
            // here and the minimum alone decides.
            p->maxEmptySectors = quint64(sectors);
            p->maxDataPerSector = perSector;
            p->maxDataAll = most;
            p->minDataAll = least;
            // Reaches all the samples from either node: the farthest lies about 209 from (150,
            // 150). A node that fails does so because of the counts and not the distance.
            p->radius1 = p->radius2 = 1000;
            OvEstGridSearcher search;
            search.SetParameter(std::move(p));
            search.SetSampleList(&list);
            std::vector<Ov3DPoint> found;
            return search.SearchNeighbors(x, x, found, false);
        };
        // 50.5 lies between the samples at 47.5 and 52.5, with others on all sides. 150 lies past
        // the last one at 97.5.
        const double among = 50.5, past = 150;
        // Checks both directions at once: the page speaks exactly when the search cannot fill the
        // node among the samples.
        QCOMPARE(fills(quint64(each), quint64(all), quint64(minimum), among), text.isEmpty());
        if (text.isEmpty())
            return;
        QVERIFY(!fills(quint64(each), quint64(all), quint64(minimum), past));
        // Takes the first number the pattern captures from the text. A pattern that does not match
        // yields 0, so each use has to suit the sentence it reads.
        const auto number = [&text](const char* pattern) {
            return QRegularExpression(QLatin1String(pattern)).match(text).captured(1).toULongLong();
        };
        // The first ways fill both nodes.
        const quint64 raised = number("to (\\d+), or lower");
        // Finds out from the words which cap is to be raised. The row with one sector names both,
        // so both flags are set there and both caps go to 8.
        const bool eachRaised = text.contains(QStringLiteral("from each sector to"));
        const bool allRaised = text.contains(QStringLiteral("from all sectors")) && text.contains(QStringLiteral("Raise the maximum"));
        // The total is only ever raised: std::max keeps it when the number named is lower. A cap
        // that the text does not name stays as the row gave it.
        const quint64 newEach = eachRaised ? raised : quint64(each), newAll = allRaised ? std::max<quint64>(raised, quint64(all)) : quint64(all);
        for (const double x : {among, past}) {
            QVERIFY(fills(newEach, newAll, quint64(minimum), x));
            QVERIFY(fills(quint64(each), quint64(all), number("lower the minimum to (\\d+)"), x));
        }
        // A cap only the sectors together make up fills the node among the samples only.
        if (text.contains(QStringLiteral("Raised only to"))) {
            // Checks the partial cap from both sides. For 2 sectors and a minimum of 7, 4 from
            // each give 8 in the middle but only 4 past the edge, and 3 from each give 6, which is
            // not enough even in the middle.
            const quint64 partial = number("Raised only to (\\d+)");
            QVERIFY(fills(partial, quint64(all), quint64(minimum), among));
            QVERIFY(!fills(partial, quint64(all), quint64(minimum), past));
            QVERIFY(!fills(partial - 1, quint64(all), quint64(minimum), among));
        }
    }

    // A count typed past its box's range, through counts the box takes on the way ("10" of "100" in a
    // box of 1 to 64): the line says the range once the key is done with, and OK points at the box.
    void searchSaysACountPastItsRange()
    {
        KrigingSheet sheet;
        QVERIFY(sheet.ShowCounts<OvEstKrigParam>(500, 8));
        auto* each = child<QSpinBox>(sheet.search, "SpinMaxNumEach");
        auto* why = child<QLabel>(sheet.search, "LabelLeast");
        // The 500 samples show as 64, and this value is the top of the range quoted below.
        QCOMPARE(child<QSpinBox>(sheet.search, "SpinMaxNumAll")->value(), 64);
        each->setFocus();
        each->selectAll();
        QTest::keyClicks(each, QStringLiteral("100"));
        QCOMPARE(each->text(), QStringLiteral("100"));
        QTRY_COMPARE(why->text(), QStringLiteral("\"100\" is outside the range from 1 to 64."));
        QVERIFY(why->isVisible() || !sheet.search->isVisible());
        QCOMPARE(OvNumberField::FocusRefused(sheet.search), each);
        // An arrow or the wheel on the refused text neither steps from it nor puts the old value
        // back: the box and its line still show the refused text.
        QTest::keyClick(each, Qt::Key_Up);
        // One notch of the wheel upwards, 120 being the usual unit of the angle. It is sent
        // straight to the box, so it does not matter where the pointer is.
        QWheelEvent wheel(QPointF(5, 5), each->mapToGlobal(QPoint(5, 5)), QPoint(), QPoint(0, 120), Qt::NoButton,
                          Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(each, &wheel);
        QCOMPARE(each->text(), QStringLiteral("100"));
        QCOMPARE(why->text(), QStringLiteral("\"100\" is outside the range from 1 to 64."));
        // A minimum refused under a maximum from all of 4 is the minimum once that maximum is 64 again.
        auto* all = child<QSpinBox>(sheet.search, "SpinMaxNumAll");
        auto* minimum = child<QSpinBox>(sheet.search, "SpinMinNumInAll");
        const auto type = [](QSpinBox* box, const QString& text) {
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, text);
            QTest::keyClick(box, Qt::Key_Return);
        };
        type(each, QStringLiteral("8"));
        // Brings the range of the minimum down to 1 to 4, so that the 9 typed next is refused
        // while the edit is still open.
        type(all, QStringLiteral("4"));
        minimum->setFocus();
        minimum->selectAll();
        QTest::keyClicks(minimum, QStringLiteral("9"));
        QTRY_COMPARE(why->text(), QStringLiteral("\"9\" is outside the range from 1 to 4."));
        // Moves the focus away from the refused 9 and widens the range again. The text in the box
        // is then valid and must become the value, without being typed again. Four sectors of even
        // 4 samples give 16, so the page accepts it.
        type(all, QStringLiteral("64"));
        QCOMPARE(minimum->value(), 9);
        QTRY_VERIFY(!why->text().contains(QStringLiteral("outside the range")));
        QVERIFY(sheet.search->IsParameterOK());
    }

    // Where the run keeps the minimum and raises only the cap of each sector (a local plane of 8
    // samples takes every one of them, and 4 sectors of 1 cannot give 8), the line says that alone.
    void searchSaysACapRaisedAlone()
    {
        LocalFitSheet sheet;
        OvEstLocalPolynomialParam p(1, 1, 1, 0);
        // A plane would like 9 samples but only 8 exist, so the fit takes all 8. That equals the
        // minimum chosen, which is why the line must not say that it was raised.
        p.maxDataAll = p.maxDataPerSector = 8;
        p.minDataAll = 8;
        p.sectorCount = 4;
        QVERIFY(sheet.Show(&p));
        auto* each = child<QSpinBox>(sheet.search, "SpinMaxNumEach");
        auto* why = child<QLabel>(sheet.search, "LabelLeast");
        each->setFocus();
        each->selectAll();
        QTest::keyClicks(each, QStringLiteral("1"));
        QTest::keyClick(each, Qt::Key_Return);
        QCOMPARE(each->value(), 1);
        // 4 sectors of 1 give 4, so each must give 8 / 4 = 2. The maximum of all 8 stays as it is
        // and is not mentioned.
        QVERIFY2(why->text().endsWith(QStringLiteral("The run takes up to 2 from each sector;\na node whose sectors cannot give "
                                                     "8 takes its nearest others up to 8.")),
                 qPrintable(why->text()));
        QVERIFY(!why->text().contains(QStringLiteral("not 8")));
        QVERIFY(sheet.search->IsParameterOK());
    }

    // The radius boxes hold the digits the data's extent needs: a thousandth of a degree is taken,
    // on the search page and the nearest neighbour's ellipse page alike.
    void radiusTakesTheDigitsOfTheExtent_data()
    {
        QTest::addColumn<double>("x0");
        QTest::addColumn<double>("extent");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<double>("radius");
        // A QDoubleSpinBox rounds its value to its number of decimals. With two of them 0.0015
        // would turn into 0.00, and the radius of 1.2 x 0.08 = 0.096 filled in first would show as
        // 0.10.
        QTest::newRow("degrees") << 12.5 << 0.08 << QStringLiteral("0.0015") << 0.0015;
        QTest::newRow("map metres") << 500000.0 << 10000.0 << QStringLiteral("212.5") << 212.5;
    }
    void radiusTakesTheDigitsOfTheExtent()
    {
        QFETCH(double, x0);
        QFETCH(double, extent);
        QFETCH(QString, typed);
        QFETCH(double, radius);
        OvSheetEstimator2DBase sheet;
        // Both pages name their box SpinRadius1, so one loop can serve them. Each must work out
        // its decimals from the extent by itself.
        OvPageEstimatorBase* pages[] = {new OvPageSearch(&sheet), new OvPageSearchEllipse(&sheet)};
        for (OvPageEstimatorBase* page : pages) {
            OvEstKrigParam p;
            p.xMin = x0;
            p.xMax = x0 + extent;
            p.yMin = 37.0;
            p.yMax = 37.0 + extent;
            p.maxDataAll = p.maxDataPerSector = 500;
            p.radius1 = p.radius2 = 1.2 * extent;
            QVERIFY(page->SetPageParameter(&p));
            auto* box = child<QDoubleSpinBox>(page, "SpinRadius1");
            QCOMPARE(box->value(), 1.2 * extent);
            box->setFocus();
            box->selectAll();
            QTest::keyClicks(box, typed);
            QTest::keyClick(box, Qt::Key_Return);
            QVERIFY(page->IsParameterOK());
            OvEstKrigParam out;
            QVERIFY(page->GetPageParameters(&out));
            QCOMPARE(out.radius1, radius);
        }
    }

    // Covers the rules that tie the boxes together, the way back through a parameter, and the
    // refusal of a parameter that has no search.
    void searchRulesAndRoundTrip()
    {
        OvSheetEstimator2DBase sheet;
        auto* page = new OvPageSearch(&sheet);
        OvEstKrigParam p;
        p.maxDataAll = p.maxDataPerSector = 500;
        QVERIFY(page->SetPageParameter(&p));
        // The number of blank sectors follows the sector count, both in its value and in its upper
        // limit.
        child<QSpinBox>(page, "SpinSectorsCount")->setValue(8);
        QCOMPARE(child<QSpinBox>(page, "SpinBlankSectors")->value(), 8);
        QCOMPARE(child<QSpinBox>(page, "SpinBlankSectors")->maximum(), 8);
        // A maximum from all sectors of 10 pulls down the cap of each sector to 10 and keeps the
        // minimum at or below it.
        child<QSpinBox>(page, "SpinMaxNumAll")->setValue(10);
        QCOMPARE(child<QSpinBox>(page, "SpinMaxNumEach")->value(), 10);
        QVERIFY(child<QSpinBox>(page, "SpinMinNumInAll")->value() <= 10);
        child<QCheckBox>(page, "ChkSearch")->setChecked(true);
        child<QDoubleSpinBox>(page, "SpinAngle")->setValue(30.0);
        OvEstKrigParam out;
        QVERIFY(page->GetPageParameters(&out));
        // The box says the opposite of the flag: checked means no search. The fill from out below
        // must turn it round again, so that the box comes back checked.
        QVERIFY(!out.searchFlag);
        QCOMPARE(out.sectorCount, 8);
        QCOMPARE(out.maxEmptySectors, quint64(8));
        QCOMPARE(out.maxDataAll, quint64(10));
        QCOMPARE(out.ellipseAngle, 30.0);
        QVERIFY(page->SetPageParameter(&out));
        QVERIFY(child<QCheckBox>(page, "ChkSearch")->isChecked());
        OvEstLinearTriangulationParam other;
        // A triangulation parameter carries no search, and both directions must answer false
        // rather than take it for one that does.
        QVERIFY(!page->SetPageParameter(&other));
        QVERIFY(!page->GetPageParameters(&other));
    }

    // Fills the page with values, expects them back unchanged in a second parameter, and then has
    // the page refuse a ratio and a parameter of another method.
    void inverseDistance()
    {
        OvSheetEstimator2DBase sheet;
        auto* page = new OvPageInverseGeneral(&sheet);
        OvEstInverseDistanceParam p;
        p.power = 3.5;
        p.smoothing = 0.25;
        p.anisotropyRatio = 2;
        p.anisotropyAngle = 45;
        QVERIFY(page->SetPageParameter(&p));
        OvEstInverseDistanceParam out;
        QVERIFY(page->IsParameterOK());
        QVERIFY(page->GetPageParameters(&out));
        QCOMPARE(out.power, 3.5);
        QCOMPARE(out.smoothing, 0.25);
        QCOMPARE(out.anisotropyRatio, 2.0);
        QCOMPARE(out.anisotropyAngle, 45.0);
        // Put in as a value and not typed, so the refusal must come from the page's own check and
        // not from the rule for typed text.
        child<QDoubleSpinBox>(page, "SpinRatio")->setValue(8388609.0);
        QVERIFY(!page->IsParameterOK());
        OvEstLinearTriangulationParam other;
        QVERIFY(!page->GetPageParameters(&other));
    }

    // Gives the page an ellipse of 500 by 300 and expects a circle of 300 back, while the two
    // neighbour counts pass through untouched.
    void modifiedShepard()
    {
        OvSheetEstimator2DBase sheet;
        auto* page = new OvPageModifiedShepardMethod(&sheet);
        OvEstModifiedShepardParam p;
        p.radius1 = 500;
        p.radius2 = 300;
        p.quadraticNeighbors = 13;
        p.weightingNeighbors = 19;
        QVERIFY(page->SetPageParameter(&p));
        QCOMPARE(child<QLineEdit>(page, "TxtSmoothing")->text(), QStringLiteral("0"));
        // validate takes the text and the cursor position by reference and may change them, so
        // both have to be variables.
        int pos = 0;
        QString negative = QStringLiteral("-1");
        // Invalid and not Intermediate: the minus sign cannot even be typed, since an intermediate
        // text would be let through while editing.
        QCOMPARE(child<QLineEdit>(page, "TxtSmoothing")->validator()->validate(negative, pos), QValidator::Invalid);
        setText(page, "TxtSmoothing", QStringLiteral("0.5"));
        QVERIFY(page->IsParameterOK());
        OvEstModifiedShepardParam out;
        QVERIFY(page->GetPageParameters(&out));
        QCOMPARE(out.smoothingFactor, 0.5);
        QCOMPARE(out.quadraticNeighbors, 13u);
        QCOMPARE(out.weightingNeighbors, 19u);
        QCOMPARE(out.radius1, 300.0);
        QCOMPARE(out.radius2, 300.0);
        // The page fills no grid, so out may have fewer than two columns and be invalid for that
        // reason alone. Only with a usable grid does its own verdict count here.
        QVERIFY(out.IsValid() || out.xNodeCount < 2);
        // Typed with a comma that may still group thousands, the smoothing reads as typed.
        QCOMPARE(ovTypeInto(child<QLineEdit>(page, "TxtSmoothing"), QStringLiteral("1,5")), QStringLiteral("1,5"));
        QVERIFY(page->GetPageParameters(&out));
        QCOMPARE(out.smoothingFactor, 1.5);
    }

    void movingAverage()
    {
        OvSheetEstimator2DBase sheet;
        auto* page = new OvPageMovingAverage(&sheet);
        OvEstMovingAverageParam p;
        p.maxDataAll = 8;
        p.minDataAll = 3;
        p.radius1 = 500;
        p.radius2 = 300;
        QVERIFY(page->SetPageParameter(&p));
        auto* minimum = child<QSpinBox>(page, "SpinMinData");
        // The box is bounded by the 8 samples a node may take, so QSpinBox cuts the 9 to 8.
        minimum->setValue(9);
        QCOMPARE(minimum->value(), 8);
        QVERIFY(page->IsParameterOK());
        OvEstMovingAverageParam out;
        QVERIFY(page->GetPageParameters(&out));
        QCOMPARE(out.minDataAll, quint64(8));
        QCOMPARE(out.radius1, 300.0);
        QCOMPARE(out.radius2, 300.0);
    }

    // The page offers a tree of groups with the metrics below them. A group is not a choice: the
    // page is ready only once one of the inner items is current.
    void dataMetrics()
    {
        OvSheetEstimator2DBase sheet;
        auto* page = new OvPageDataMetrics(&sheet);
        OvEstDataMetricsParam p;
        QVERIFY(page->SetPageParameter(&p));
        QVERIFY(!page->IsParameterOK());
        auto* tree = page->findChild<QTreeWidget*>();
        QCOMPARE(tree->topLevelItemCount(), 4);
        QCOMPARE(tree->editTriggers(), QAbstractItemView::NoEditTriggers);
        // Selects a heading, which leaves the description empty and the page not ready.
        tree->setCurrentItem(tree->topLevelItem(3));
        QVERIFY(!page->IsParameterOK());
        QVERIFY(page->findChild<QTextEdit*>()->toPlainText().isEmpty());
        QTreeWidgetItem* count = tree->topLevelItem(3)->child(0);
        QCOMPARE(count->text(0), QStringLiteral("Count"));
        tree->setCurrentItem(count);
        QCOMPARE(page->findChild<QTextEdit*>()->toPlainText(), QStringLiteral("Number of samples within the search"));
        QVERIFY(page->IsParameterOK());
        QVERIFY(page->GetPageParameters(&p));
        // The number belongs to the metric and not to its place in the group. The first item of
        // the first group gives 1, as sheetStopsAtRefusingPage shows, and the first of the fourth
        // gives 16.
        QCOMPARE(p.metric, 16);
    }

    // The list of components on the page and the model behind it must stay in step through adding,
    // editing and erasing: row i of the list is component i of the model.
    void kriging()
    {
        OvSheetEstimator2DBase sheet;
        auto* page = new OvPageKriging(&sheet);
        OvEstKrigParam p;
        p.stdDevGridName = QStringLiteral("Top_KrigStdDev");
        QVERIFY(page->SetPageParameter(&p));
        auto* models = child<QListWidget>(page, "ListModels");
        // A new parameter already brings a model of one Linear component. It has a slope and no
        // range, so the second field is hidden.
        QCOMPARE(models->count(), 1);
        QCOMPARE(models->currentItem()->text(), QStringLiteral("Linear"));
        QCOMPARE(child<QLabel>(page, "LabInfo1")->text(), QStringLiteral("Slope"));
        QCOMPARE(child<QLineEdit>(page, "Txt1")->text(), QStringLiteral("1"));
        QVERIFY(child<QLineEdit>(page, "Txt2")->isHidden());
        auto* catalogue = child<QListWidget>(page, "ListComponents");
        QCOMPARE(catalogue->item(4)->text(), QStringLiteral("Nugget"));
        catalogue->setCurrentRow(0);
        for (int i = 0; i < 3; ++i)
            QMetaObject::invokeMethod(page, "slotAddComponent");
        QCOMPARE(models->count(), 4);
        // Exponential was added three times, yet Linear is now the last line: new components go in
        // ahead of it.
        QCOMPARE(models->item(1)->text(), QStringLiteral("Exponential"));
        QCOMPARE(models->item(3)->text(), QStringLiteral("Linear"));
        // Editing the range of the current line (the last Linear has none shown): pick Exponential.
        models->setCurrentRow(1);
        // setText does not count as an edit by the user, so the slot for the edited range is
        // invoked by name in the next step.
        setText(page, "Txt2", QStringLiteral("250"));
        QMetaObject::invokeMethod(page, "slotTextBox2Edited");
        QCOMPARE(page->GetModel()->At(1)->range, 250.0);
        child<QComboBox>(page, "CboKrigDriftType")->setCurrentIndex(1);
        child<QCheckBox>(page, "ChkCreateStdDev")->setChecked(true);
        QVERIFY(page->IsParameterOK());
        OvEstKrigParam out;
        QVERIFY(page->GetPageParameters(&out));
        QCOMPARE(out.GetVarioVector()->Size(), size_t(4));
        QCOMPARE(out.GetVarioVector()->At(1)->range, 250.0);
        // The parameter gets components of its own and not pointers to the page's, so editing the
        // page later cannot change a run that was already set up.
        QVERIFY(out.GetVarioVector()->At(1) != page->GetModel()->At(1));
        QCOMPARE(out.driftType, 1);
        QVERIFY(out.createStdDevGrid);
        QCOMPARE(out.stdDevGridName, QStringLiteral("Top_KrigStdDev"));
        // An empty name is refused because the grid of deviations is switched on and must be
        // called something.
        setText(page, "TxtStdDevName", QString());
        QVERIFY(!page->IsParameterOK());
        while (models->count() > 0) {
            // Set again on each turn, because erasing acts on the current line and removing that
            // line changes which one is current.
            models->setCurrentRow(0);
            QMetaObject::invokeMethod(page, "slotEraseComponent");
        }
        QCOMPARE(page->GetModel()->Size(), size_t(0));
        QVERIFY(!page->IsParameterOK());
    }

    void variogramPlot_data()
    {
        QTest::addColumn<quint32>("kind");
        QTest::addColumn<bool>("drawn");
        QTest::addColumn<bool>("belowZero");
        // Relies on the kinds being numbered without a gap from 0 to eCubic; a kind added after it
        // would not be tested. The cubic and logarithmic ones may reach zero or below, so their
        // lower limit is checked more loosely.
        for (quint32 kind = 0; kind <= OvVario::eCubic; ++kind)
            QTest::newRow(OvVario::GetKindName(kind).toLatin1().constData())
                << kind << true << (kind == OvVario::eCubic || kind == OvVario::eLogarithmic);
    }

    // Each kind of range 1 and scale 1 painted into an image: the red curve lies inside
    // the frame; a rising model starts at the frame's bottom-left corner.
    void variogramPlot()
    {
        QFETCH(quint32, kind);
        QFETCH(bool, belowZero);
        OvVarioVector model;
        auto component = std::make_unique<OvVario>();
        component->SetParameters(kind, 1.0, 1.0, 0, 0, 0, 1, 1);
        model.Append(std::move(component));
        OvWidgetVariogramModel plot;
        plot.resize(260, 260);
        plot.SetModel(&model);
        std::vector<double> h, g;
        Ov3DLimit extent;
        const bool drawn = plot.ComputeCurve(h, g, extent);
        QVERIFY(drawn);
        // The curve is sampled at 100 points up to a distance of 8, eight times the range of 1
        // given to the component.
        QCOMPARE(h.size(), size_t(100));
        QCOMPARE(extent.GetMaxX(), 8.0);
        if (belowZero)
            QVERIFY(extent.GetMinY() <= 0.0);
        else
            QCOMPARE(extent.GetMinY(), 0.0);
        QImage image(plot.size(), QImage::Format_ARGB32);
        // White beforehand, so whatever the widget leaves unpainted cannot be mistaken for the red
        // of the curve.
        image.fill(Qt::white);
        plot.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        // The margins the plot is expected to keep: of 260 pixels, 30 go on each side and 200 are
        // left for the frame.
        const QRect frame = plot.rect().adjusted(30, 30, -30, -30);
        int red = 0, outside = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (image.pixelColor(x, y) == QColor(255, 0, 0)) {
                    ++red;
                    // Counts exact red only. The frame is widened by one pixel to the right and
                    // the bottom, where a line drawn along the border may fall.
                    if (!frame.adjusted(0, 0, 1, 1).contains(x, y))
                        ++outside;
                }
        QVERIFY(red > 50);
        QCOMPARE(outside, 0);
        // A spherical model starts at 0 and is level from its range on. The second point tested
        // lies 200 / 4 = 50 pixels in, a distance of 2 on an axis that ends at 8, so it is well
        // past the range of 1 and must be at the top.
        if (kind == OvVario::eSpherical) {
            QCOMPARE(image.pixelColor(frame.left(), frame.bottom()), QColor(255, 0, 0));
            // At the range (one eighth across) the curve has reached the top.
            QCOMPARE(image.pixelColor(frame.left() + frame.width() / 4, frame.top()), QColor(255, 0, 0));
        }
        // A nugget is at its full height for any distance above 0, so the middle of the frame is
        // already at the top.
        if (kind == OvVario::eNugget)
            QCOMPARE(image.pixelColor(frame.center().x(), frame.top()), QColor(255, 0, 0));
    }

    // There is no curve to compute in three cases: no model set, a model without components, and a
    // component with 0.0 where variogramPlot gives 1.0.
    void variogramPlotEmpty()
    {
        OvVarioVector model;
        OvWidgetVariogramModel plot;
        plot.resize(200, 200);
        std::vector<double> h, g;
        Ov3DLimit extent;
        QVERIFY(!plot.ComputeCurve(h, g, extent));
        plot.SetModel(&model);
        QVERIFY(!plot.ComputeCurve(h, g, extent));
        auto component = std::make_unique<OvVario>();
        component->SetParameters(OvVario::eSpherical, 1.0, 0.0, 0, 0, 0, 1, 1);
        model.Append(std::move(component));
        QVERIFY(!plot.ComputeCurve(h, g, extent));
        QImage image(plot.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        plot.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        // Without a curve the plot still draws its outer border and the frame 30 pixels in, here
        // in black, and leaves the middle white.
        QCOMPARE(image.pixelColor(0, 0), QColor(Qt::black));
        QCOMPARE(image.pixelColor(30, 30), QColor(Qt::black));
        QCOMPARE(image.pixelColor(100, 100), QColor(Qt::white));
    }

    void triangulation()
    {
        OvSheetEstimator2DBase sheet;
        auto* page = new OvPageLinearTriangulation(&sheet);
        OvEstLinearTriangulationParam p;
        p.outputName = QStringLiteral("Top_GridTri");
        QVERIFY(page->SetPageParameter(&p));
        // The name for the triangles is made from the name of the grid, so the fill suggests one
        // although the parameter held none.
        QCOMPARE(child<QLineEdit>(page, "TxtDelaunayName")->text(), QStringLiteral("Top_GridTri_Delaunay"));
        QCOMPARE(child<QLineEdit>(page, "TxtLengthLimits")->text(), QStringLiteral("-1"));
        QVERIFY(!child<QLineEdit>(page, "TxtLengthLimits")->isEnabled());
        child<QCheckBox>(page, "ChkLengthLimit")->setChecked(true);
        QVERIFY(child<QLineEdit>(page, "TxtLengthLimits")->isEnabled());
        // Put in past any validator. Text that is not a number does not stop the page; it is read
        // as a limit of 0.0, as checked below.
        setText(page, "TxtLengthLimits", QStringLiteral("abc"));
        child<QCheckBox>(page, "ChkUseXYZLen")->setChecked(true);
        QCOMPARE(child<QLabel>(page, "LabEdgeLenFunc")->text(), QStringLiteral("Len = sqrt(DX * DX + DY * DY + DZ * DZ)"));
        OvEstLinearTriangulationParam out;
        QVERIFY(page->GetPageParameters(&out));
        QVERIFY(out.edgeLengthLimitOn);
        QCOMPARE(out.edgeLengthLimit, 0.0);
        QVERIFY(out.xyzEdgeLength);
        QCOMPARE(out.delaunayObjectName, QStringLiteral("Top_GridTri_Delaunay"));
        child<QDoubleSpinBox>(page, "SpinRatio")->setValue(8388609.0);
        QVERIFY(!page->IsParameterOK());
    }

    void localPolynomial_data()
    {
        QTest::addColumn<double>("power");
        // The page's power is a whole number from 0 to 20: 2.7 loses its fraction instead of being
        // rounded to 3, 25 is cut to 20, and -1 is lifted to 0.
        QTest::addColumn<int>("shown");
        QTest::newRow("2.7") << 2.7 << 2;
        QTest::newRow("25") << 25.0 << 20;
        QTest::newRow("-1") << -1.0 << 0;
    }

    void localPolynomial()
    {
        QFETCH(double, power);
        OvSheetEstimator2DBase sheet;
        auto* page = new OvPageLocalPolynomial(&sheet);
        OvEstLocalPolynomialParam p;
        p.power = power;
        // The total order alone selects the radio button. On the way back the button sets all
        // three orders, so the x and y orders cannot differ from the total on this page.
        p.maxTotalOrder = 2;
        QVERIFY(page->SetPageParameter(&p));
        QTEST(child<QSpinBox>(page, "SpinPower")->value(), "shown");
        QVERIFY(child<QRadioButton>(page, "RadioQuadratic")->isChecked());
        child<QRadioButton>(page, "RadioCubic")->setChecked(true);
        OvEstLocalPolynomialParam out;
        QVERIFY(page->GetPageParameters(&out));
        QCOMPARE(out.maxTotalOrder, 3);
        QCOMPARE(out.maxXOrder, 3);
        QCOMPARE(out.maxYOrder, 3);
    }

    void regressionText_data()
    {
        QTest::addColumn<int>("x");
        QTest::addColumn<int>("y");
        QTest::addColumn<int>("total");
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("ok");
        QTest::newRow("planar") << 1 << 1 << 1 << "z(x,y)= A + Bx + Cy " << true;
        // The x and y orders of 1 rule out the squares, while a total of 2 lets in the product xy.
        // That term is the whole difference from the row above.
        QTest::newRow("bilinear") << 1 << 1 << 2 << "z(x,y)= A + Bx + Cy + Dxy " << true;
        QTest::newRow("cubic") << 3 << 3 << 3
                               << "z(x,y)= A + Bx + Cy + Dx^2 + Exy + Fy^2 + Gx^3 + Hx^2y + Ixy^2 + Jy^3 " << true;
        // An x order of 3 cannot be reached within a total of 2. The text box then carries the
        // reason instead of the formula, and the page is not ready.
        QTest::newRow("orders above total") << 3 << 1 << 2 << "Total Order must be >= X Order and Y Order" << false;
    }

    void regressionText()
    {
        QFETCH(int, x);
        QFETCH(int, y);
        QFETCH(int, total);
        OvSheetEstimator2DBase sheet;
        auto* page = new OvPagePolynomialRegression(&sheet);
        child<QSpinBox>(page, "SpinMaxOrderTotal")->setValue(total);
        child<QSpinBox>(page, "SpinMaxOrderX")->setValue(x);
        child<QSpinBox>(page, "SpinMaxOrderY")->setValue(y);
        QTEST(child<QTextEdit>(page, "TxtFunction")->toPlainText(), "text");
        QTEST(page->IsParameterOK(), "ok");
        OvEstPolynomialRegressionParam out;
        QVERIFY(page->GetPageParameters(&out));
        QCOMPARE(out.maxTotalOrder, total);
        QCOMPARE(out.maxXOrder, x);
        // A kind sets its orders.
        child<QRadioButton>(page, "RadioQuadratic")->click();
        QCOMPARE(child<QSpinBox>(page, "SpinMaxOrderTotal")->value(), 2);
        QCOMPARE(child<QSpinBox>(page, "SpinMaxOrderX")->value(), 2);
    }

    void radialBasis()
    {
        OvSheetEstimator2DBase sheet;
        auto* page = new OvPageRadialBasis(&sheet);
        OvEstRadialBasisParam p;
        QVERIFY(page->SetPageParameter(&p));
        // R2 is squared by the basis: R2^2 = diagonal^2 / (25 samples) = 1000.
        page->SetDefaultR2(1000, 5000);
        // 5000 squared is 25000000, divided by 25 x 1000 gives 1000, so the field shows its root,
        // about 31.62.
        const double r2 = child<QLineEdit>(page, "TxtR2Param")->text().toDouble();
        QVERIFY(std::fabs(r2 * r2 - 1000.0) < 1e-6);
        // No samples would mean a division by zero, so the call must leave the field as it stands.
        page->SetDefaultR2(0, 5000);
        QCOMPARE(child<QLineEdit>(page, "TxtR2Param")->text().toDouble(), r2);
        setText(page, "TxtR2Param", QStringLiteral("1000"));
        child<QComboBox>(page, "comboBox")->setCurrentIndex(4);
        child<QDoubleSpinBox>(page, "SpinRatio")->setValue(2.0);
        child<QDoubleSpinBox>(page, "SpinAngle")->setValue(30.0);
        OvEstRadialBasisParam out;
        QVERIFY(page->GetPageParameters(&out));
        QCOMPARE(out.basisKind, 4);
        // A typed value passes to the parameter as it is; the root is taken only when the default
        // is worked out.
        QCOMPARE(out.r2Parameter, 1000.0);
        QCOMPARE(out.anisotropy.ratio1, 2.0);
        QCOMPARE(out.anisotropy.angle1, 30.0);
    }

    // The default R2 follows the coordinates' unit: the same points in metres and in
    // kilometres grid to the same surface with the page's default, and no node blanks.
    void radialBasisDefaultIgnoresUnit()
    {
        // Grids the same 120 points with their coordinates stretched by unit, and returns the
        // heights at 41 x 41 nodes. The page supplies the basis and R2; the grid and the search
        // are set by hand.
        const auto run = [](double unit) -> std::vector<double> {
            OvSheetEstimator2DBase sheet;
            auto* page = new OvPageRadialBasis(&sheet);
            OvEstRadialBasisParam p;
            page->SetPageParameter(&p);
            // The fixed seed makes both runs draw the same points, without which the two surfaces
            // could not be compared.
            std::mt19937_64 gen(5);
            std::uniform_real_distribution<double> u(0.0, 1.0);
            OvEstimatorSamples list;
            for (int i = 0; i < 120; ++i) {
                const double x = u(gen), y = u(gen);
                // The height depends on x and y before they are scaled, so it is the same in both
                // units and lies between 120 and 180.
                list.emplace_back(Ov3DPoint(40 * unit * x, 40 * unit * y, 150 + 30 * std::sin(5 * x) * std::cos(4 * y)));
            }
            // The diagonal grows with the unit and so does the default: 40 x 40 units and 120
            // samples give the root of 3200 / 3000, about 1.03 units.
            page->SetDefaultR2(qint64(list.size()), std::hypot(40 * unit, 40 * unit));
            auto out = std::make_unique<OvEstRadialBasisParam>();
            out->xMax = out->yMax = 40 * unit;
            out->xNodeCount = out->yNodeCount = 41;
            out->dataLimit.SetLimit(0, 0, -1e30, 40 * unit, 40 * unit, 1e30);
            out->sectorCount = 1;
            out->maxEmptySectors = 1;
            out->searchFlag = false;
            // Scaled too. A fixed tolerance would mean a different distance in each unit and could
            // treat the same points differently.
            out->samePointTolerance = 1e-9 * unit;
            // A check macro cannot be used in a lambda that returns a value, so an empty list
            // reports the failure and the size comparison below catches it.
            if (!page->GetPageParameters(out.get()))
                return {};
            OvEstRadialBasis estimator;
            estimator.SetParameter(std::move(out));
            estimator.SetSampleList(&list);
            std::vector<double> z;
            for (int r = 0; r < 41; ++r)
                for (int c = 0; c < 41; ++c)
                    z.push_back(estimator.Estimate(c * unit, r * unit));
            return z;
        };
        const std::vector<double> metres = run(1000.0), kilometres = run(1.0);
        QCOMPARE(metres.size(), size_t(41 * 41));
        QCOMPARE(kilometres.size(), metres.size());
        for (size_t i = 0; i < metres.size(); ++i) {
            // A blank node would carry the huge invalid value and fall outside this range, while
            // the samples stay within 120 to 180.
            QVERIFY2(metres[i] > 0 && metres[i] < 400, qPrintable(QString::number(metres[i])));
            QVERIFY2(std::fabs(metres[i] - kilometres[i]) <= 1e-9 * std::fabs(metres[i]),
                     qPrintable(QStringLiteral("%1 against %2").arg(metres[i], 0, 'g', 17).arg(kilometres[i], 0, 'g', 17)));
        }
    }

    // The kriging page refuses what the run would refuse, names the field in the events
    // log and gives it the focus; the sheet says "Getting parameter error!" with the tab
    // in front and stays open.
    void krigingRefusesWhatTheRunRefuses_data()
    {
        QTest::addColumn<int>("krigType");
        QTest::addColumn<int>("catalogueRow");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("focus");
        QTest::addColumn<QString>("message");
        const QString none;
        // Type 0 is simple and 1 is ordinary kriging. A catalogue row of -1 keeps the Linear
        // component the page starts with, and an empty message marks a row that must be accepted.
        QTest::newRow("simple with the linear model")
            << 0 << -1 << none << none << "CboKrigType"
            << "Simple kriging needs a variogram with a sill: the Linear component has none!";
        QTest::newRow("empty range") << 1 << 8 << "Txt2" << "" << "Txt2"
                                     << "Range of the Spherical component must be a number above 0!";
        QTest::newRow("range not a number") << 1 << 0 << "Txt2" << "far" << "Txt2"
                                            << "Range of the Exponential component must be a number above 0!";
        QTest::newRow("power not a number") << 1 << 5 << "Txt3" << "cubic" << "Txt3"
                                            << "Power of the Power component must be a number above 0!";
        QTest::newRow("simple with spherical") << 0 << 8 << "Txt2" << "250" << none << none;
        QTest::newRow("ordinary with linear") << 1 << -1 << none << none << none << none;
    }
    // Holds the page's verdict against the run's: whatever the row, IsParameterOK on the page and
    // IsValid on the filled parameter must agree.
    void krigingRefusesWhatTheRunRefuses()
    {
        QFETCH(int, krigType);
        QFETCH(int, catalogueRow);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QString, focus);
        QFETCH(QString, message);
        OvUiTestProject project;
        // Must exist before the page is asked, since it gathers the log messages compared below.
        OvLogRecorder log;
        OvSheetEstimator2DBase sheet;
        auto* geometry = new OvPageGridGeometry(&sheet);
        auto* page = new OvPageKriging(&sheet);
        sheet.AddPage(geometry, QStringLiteral("Geometry"));
        sheet.AddPage(page, QStringLiteral("General"));
        OvEstKrigParam p;
        fillGrid(p);
        QVERIFY(sheet.SetEstimatorParameter(&p));
        sheet.show();
        QVERIFY(QTest::qWaitForWindowExposed(&sheet));
        auto* models = child<QListWidget>(page, "ListModels");
        if (catalogueRow >= 0) {
            models->setCurrentRow(0);
            QMetaObject::invokeMethod(page, "slotEraseComponent");
            child<QListWidget>(page, "ListComponents")->setCurrentRow(catalogueRow);
            QMetaObject::invokeMethod(page, "slotAddComponent");
        }
        if (!field.isEmpty()) {
            setText(page, field.toLatin1().constData(), text);
            // Chooses between two slots only; a row that edits another field needs its own slot
            // named here.
            QMetaObject::invokeMethod(page, field == QLatin1String("Txt2") ? "slotTextBox2Edited" : "slotTextBox3Edited");
        }
        child<QComboBox>(page, "CboKrigType")->setCurrentIndex(krigType);
        // Leaves no component selected. To show the field at fault, the page must select the right
        // line itself, which is checked further down.
        models->setCurrentRow(-1);
        QCOMPARE(page->IsParameterOK(), message.isEmpty());
        if (message.isEmpty()) {
            QVERIFY(log.texts.isEmpty());
            OvEstKrigParam out;
            fillGrid(out);
            // The page does not set the grid or the data limits. Without them IsValid would say no
            // for reasons that have nothing to do with kriging.
            out.dataLimit.SetLimit(0, 0, -1e30, 200, 100, 1e30);
            QVERIFY(page->GetPageParameters(&out));
            QVERIFY(out.IsValid());
            return;
        }
        QCOMPARE(log.texts, QStringList{message});
        QCOMPARE(QApplication::focusWidget()->objectName(), focus);
        QCOMPARE(models->currentRow(), 0);
        // What the page refuses, the run would refuse too.
        OvEstKrigParam out;
        fillGrid(out);
        out.dataLimit.SetLimit(0, 0, -1e30, 200, 100, 1e30);
        // Reading the page still succeeds, so the faulty model reaches the parameter and the
        // estimator's own check can judge it.
        QVERIFY(page->GetPageParameters(&out));
        QVERIFY(!out.IsValid());
        // Puts the Geometry tab in front, so that the refusal has to bring the kriging tab forward
        // again.
        sheet.GetTabWidget()->setCurrentIndex(0);
        QVERIFY(QMetaObject::invokeMethod(&sheet, "accept"));
        QCOMPARE(m_boxes, QStringList{QStringLiteral("Orve|Getting parameter error!")});
        QCOMPARE(sheet.GetTabWidget()->currentIndex(), 1);
        QVERIFY(sheet.isVisible());
    }

    // OK stops at the first page that refuses; the pages before it have written already.
    void sheetStopsAtRefusingPage()
    {
        // The second page refuses because no metric is chosen in its tree, and the third tab is a
        // plain label that is no page at all.
        OvSheetEstimator2DBase sheet;
        auto* geometry = new OvPageGridGeometry(&sheet);
        auto* metrics = new OvPageDataMetrics(&sheet);
        sheet.AddPage(geometry, QStringLiteral("Geometry"));
        sheet.AddPage(metrics, QStringLiteral("General"));
        sheet.AddPage(new QLabel(QStringLiteral("other")), QStringLiteral("Other"));
        OvEstDataMetricsParam p;
        fillGrid(p);
        QVERIFY(sheet.SetEstimatorParameter(&p));
        setText(geometry, "TxtObjName", QStringLiteral("Written"));
        QVERIFY(QMetaObject::invokeMethod(&sheet, "accept"));
        QCOMPARE(m_boxes.size(), 1);
        QCOMPARE(sheet.GetTabWidget()->currentIndex(), 1);
        // The sheet writes page by page into p itself, with no way back. After a refusal the
        // parameter holds a mix of new and old values.
        QCOMPARE(p.outputName, QStringLiteral("Written"));
        // A tab of another kind stops OK silently.
        auto* tree = metrics->findChild<QTreeWidget*>();
        // Makes the second page ready, so that OK now gets as far as the label.
        tree->setCurrentItem(tree->topLevelItem(0)->child(0));
        m_boxes.clear();
        bool accepted = false;
        connect(&sheet, &QDialog::accepted, [&] { accepted = true; });
        QVERIFY(QMetaObject::invokeMethod(&sheet, "accept"));
        QVERIFY(m_boxes.isEmpty());
        QVERIFY(!accepted);
        // The metric was written before the label stopped OK, although the dialog was never
        // accepted.
        QCOMPARE(p.metric, 1);
    }

    // The widths agree with scaling by the height over 270: 300 x 300 / 270 is 333 in whole
    // pixels, a height of 270 changes nothing, and no width stays none.
    void firstResize_data()
    {
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("width");
        QTest::newRow("300 x 300") << QSize(300, 300) << 333;
        QTest::newRow("300 x 270") << QSize(300, 270) << 300;
        QTest::newRow("no width") << QSize(0, 270) << 0;
    }

    void firstResize()
    {
        QFETCH(QSize, size);
        OvSheetEstimator2DBase sheet;
        OvPageEstimatorBase page(&sheet);
        // Lifts any minimum size, which would otherwise keep the row without width from reaching
        // 0.
        page.setMinimumSize(0, 0);
        page.resize(size);
        // A hidden widget gets its resize event only when it is shown, so the event is sent by
        // hand.
        QResizeEvent event(size, QSize());
        QApplication::sendEvent(&page, &event);
        QTEST(page.width(), "width");
        // Only the first resize counts.
        page.resize(300, 600);
        QResizeEvent later(QSize(300, 600), size);
        QApplication::sendEvent(&page, &later);
        if (size.width() > 0)
            QCOMPARE(page.width(), 300);
    }
};

// The include that follows brings in the generated meta-object code. A Q_OBJECT class declared in
// a .cpp file needs it there, after the class is complete.
OV_UI_TEST_MAIN(TestGriddingPages)
#include "tst_griddingpages.moc"
