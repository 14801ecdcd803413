/*
 * Builds the filter form in code: a numbered filter tree on the left, and the selection, edge,
 * size and parameter controls on the right. The constructor lays out the widgets, hides the power,
 * weight and alpha controls, fills the tree through buildCatalogue and then connects the buttons.
 * OK closes the form only when no focused number field is refused, while Cancel closes it
 * directly. The form deletes itself on closing, so it must be created on the heap.
 */
#include "OvPageDigitalFilter.h"

#include "OvDoubleSpinBox.h"
#include "OvNumberField.h"
#include "OvPopupWidgetMgr.h"
#include "OvSpinBox.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

// The 0 given to the base class is Qt's item type, not the filter number. Constructing the item
// with a tree appends it at the top level and hands its ownership to the tree.
OvFilterTreeItem::OvFilterTreeItem(QTreeWidget* tree, int filter) : QTreeWidgetItem(tree, 0), filter(filter)
{
}

// Appends the item as the last child of the parent, which then owns it, so construction order is
// display order.
OvFilterTreeItem::OvFilterTreeItem(QTreeWidgetItem* parent, int filter) : QTreeWidgetItem(parent, 0), filter(filter)
{
}

namespace {

// Puts a caption and a horizontal line in column 1 of the given row. Both are children of the
// returned widget, so hiding or deleting that widget takes the whole heading with it.
QWidget* ruleAfter(QWidget* parent, QGridLayout* grid, int row, const QString& text)
{
    auto* line = new QWidget(parent);
    auto* layout = new QHBoxLayout(line);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(new QLabel(text, line));
    auto* rule = new QFrame(line);
    rule->setFrameShape(QFrame::HLine);
    rule->setFrameShadow(QFrame::Sunken);
    layout->addWidget(rule, 1);
    grid->addWidget(line, row, 1);
    return line;
}

// Returns the widget under its own type, so that creating, naming and using it fit in one
// expression and calls such as setHeaderLabel still compile on the result.
template <class T>
T* named(T* widget, const char* name)
{
    widget->setObjectName(QLatin1String(name));
    return widget;
}

} // namespace

OvPageDigitalFilter::OvPageDigitalFilter(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Digital Filtering"));
    resize(648, 530);
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    // accept() and reject() also delete the dialog under this attribute, so a caller must not
    // touch its pointer once the dialog has closed.
    setAttribute(Qt::WA_DeleteOnClose);
    auto* grid = new QGridLayout(this);

    auto* filters = named(new QTreeWidget(this), "TreeFilters");
    filters->setHeaderLabel(tr("1"));
    filters->setMinimumWidth(220);
    filters->setMaximumWidth(350);
    // The tree spans rows 0 to 8 of column 0, beside the nine rows of controls in column 1. Row 9
    // is left for the buttons, which span both columns. A new row on the right means raising this
    // span and moving the button row.
    grid->addWidget(filters, 0, 0, 9, 1);

    auto* top = new QWidget(this);
    auto* topLayout = new QHBoxLayout(top);
    auto* buttonColumn = new QVBoxLayout;
    // Only the first entry spells out the pair type; the braced entries after it are converted to
    // that type.
    for (auto [name, text] : {std::pair<const char*, QString>{"BtnAdd", tr("Add =>")},
                              {"BtnErase", tr("<= Erase")},
                              {"BtnClear", tr("<==Clear")}}) {
        auto* button = named(new QPushButton(text, top), name);
        button->setFixedSize(75, 23);
        buttonColumn->addWidget(button);
    }
    buttonColumn->addStretch(1);
    topLayout->addLayout(buttonColumn);
    auto* selected = named(new QTreeWidget(top), "TreeSelectedFilters");
    selected->setHeaderLabel(tr("1"));
    selected->setMinimumHeight(80);
    selected->setMaximumHeight(500);
    topLayout->addWidget(selected);
    grid->addWidget(top, 0, 1);

    ruleAfter(this, grid, 1, tr("Edge Effects"));
    auto* edge = new QHBoxLayout;
    edge->addWidget(new QLabel(tr("Edge of Grid"), this));
    auto* edgeBox = named(new QComboBox(this), "CboEdgeOfGrid");
    edgeBox->addItems({tr("Blank"), tr("Ignore"), tr("Replicate"), tr("Mirror"), tr("Cyclic Wrap"), tr("Fill")});
    edge->addWidget(edgeBox);
    edge->addWidget(new QLabel(tr("    Value"), this));
    auto* edgeValue = named(new QLineEdit(QStringLiteral("1.70141E+038"), this), "TxtEdgeofGridValue");
    OvNumberField::SetDoubleValidator(edgeValue);
    edge->addWidget(edgeValue);
    grid->addLayout(edge, 2, 1);
    auto* blanked = new QHBoxLayout;
    blanked->addWidget(new QLabel(tr("Blanked Nodes"), this));
    auto* blankBox = named(new QComboBox(this), "CboBlankedNodes");
    blankBox->addItems({tr("Expand"), tr("Leave"), tr("Ignore"), tr("Fill")});
    blanked->addWidget(blankBox);
    blanked->addWidget(new QLabel(tr("    Value"), this));
    auto* blankedValue = named(new QLineEdit(QStringLiteral("1.70141E+038"), this), "TxtBlankedNodeValue");
    OvNumberField::SetDoubleValidator(blankedValue);
    blanked->addWidget(blankedValue);
    grid->addLayout(blanked, 3, 1);

    ruleAfter(this, grid, 4, tr("Size"));
    auto* size = new QGridLayout;
    int column = 0;
    // The counter fills the grid downwards, two rows to each pair of columns. Rows is 0 and goes
    // to row 0, columns 0 and 1; Cols is 1 and goes to row 1 below it; Number of Pass Rows is 2,
    // so 2 % 2 gives row 0 and (2 / 2) * 2 gives column 2, with its spin box in column 3.
    for (auto [name, text, value] : {std::tuple<const char*, QString, int>{"SpinRows", tr("Rows"), 3},
                                     {"SpinCols", tr("Cols"), 3},
                                     {"SpinPassRows", tr("Number of Pass Rows"), 12},
                                     {"SpinPassCols", tr("Number of Pass Cols"), 12}}) {
        auto* spin = named(new OvSpinBox(this), name);
        spin->setRange(3, 10000);
        // The arrows move by 2, so the sizes run 3, 5, 7 and the pass counts 12, 14, 16. Stepping
        // down from 4 stops at the minimum, 3.
        spin->setSingleStep(2);
        spin->setValue(value);
        size->addWidget(new QLabel(text, this), column % 2, (column / 2) * 2);
        size->addWidget(spin, column % 2, (column / 2) * 2 + 1);
        ++column;
    }
    grid->addLayout(size, 5, 1);

    auto* power = new QHBoxLayout;
    auto* powerLabel = named(new QLabel(tr("Power"), this), "LabPower");
    auto* powerSpin = named(new OvDoubleSpinBox(this), "SpinPower");
    powerSpin->setMinimum(0);
    powerSpin->setValue(1);
    auto* weightLabel = named(new QLabel(tr("Central Weight"), this), "LabCentralWeight");
    auto* weight = named(new QLineEdit(this), "TxtCentralWeight");
    OvNumberField::SetDoubleValidator(weight);
    // The casts give the list one element type; labels, spin boxes and line edits would otherwise
    // leave it undeducible.
    for (QWidget* w : {static_cast<QWidget*>(powerLabel), static_cast<QWidget*>(powerSpin),
                       static_cast<QWidget*>(weightLabel), static_cast<QWidget*>(weight)})
        power->addWidget(w);
    grid->addLayout(power, 6, 1);
    auto* alpha = new QHBoxLayout;
    auto* alphaLabel = named(new QLabel(tr("Alpha"), this), "LabAlpha");
    auto* alphaSpin = named(new OvDoubleSpinBox(this), "SpinAlpha");
    alphaSpin->setMinimum(0);
    alphaSpin->setValue(4);
    alpha->addWidget(alphaLabel);
    alpha->addWidget(alphaSpin);
    grid->addLayout(alpha, 7, 1);
    grid->addWidget(named(new QTableWidget(this), "TabFilterValue"), 8, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    auto* ok = named(new QPushButton(tr("&OK"), this), "BtnOK");
    // Enter is OK, not the first button of the form ("Add =>"): it runs, or tells of a
    // refused number.
    ok->setDefault(true);
    auto* cancel = named(new QPushButton(tr("&Cancel"), this), "BtnCancel");
    buttons->addWidget(ok);
    buttons->addSpacing(20);
    buttons->addWidget(cancel);
    buttons->addSpacing(20);
    grid->addLayout(buttons, 9, 0, 1, 2);

    // An explicit hide() outlasts the showing of the dialog, so each of these widgets needs its
    // own show() to appear. Until then the layout gives them no room. They are hidden only after
    // being placed, which keeps rows 6 and 7 reserved for them.
    for (QWidget* hidden : {static_cast<QWidget*>(powerLabel), static_cast<QWidget*>(powerSpin),
                            static_cast<QWidget*>(weightLabel), static_cast<QWidget*>(weight),
                            static_cast<QWidget*>(alphaLabel), static_cast<QWidget*>(alphaSpin)})
        hidden->hide();
    buildCatalogue(filters);
    connect(ok, &QPushButton::released, this, &OvPageDigitalFilter::slotOK);
    connect(cancel, &QPushButton::released, this, &QDialog::reject);
    // Registration comes last, so the manager is handed a form whose widgets and connections are
    // complete.
    if (OvPopupWidgetMgr* popups = GetPopupWidgetMgr())
        popups->RegisterWidget(this);
}

OvPageDigitalFilter::~OvPageDigitalFilter()
{
    if (OvPopupWidgetMgr* popups = GetPopupWidgetMgr())
        popups->UnregisterWidget(this);
}

// A refused field keeps the dialog open with its contents, so the user can correct the number and
// press OK again.
void OvPageDigitalFilter::slotOK()
{
    if (!OvNumberField::FocusRefused(this))
        accept();
}

// Numbers the filters from 1 to 64 in the order they are added, while categories carry 0.
// Inserting, removing or moving a filter renumbers those after it, so code that relies on a number
// depends on this order.
void OvPageDigitalFilter::buildCatalogue(QTreeWidget* tree)
{
    int number = 0;
    // The generic parent selects the matching OvFilterTreeItem constructor: the tree itself for a
    // top-level category, an item for a nested one.
    auto category = [](auto* parent, const QString& text) {
        auto* item = new OvFilterTreeItem(parent, 0);
        item->setText(0, text);
        return item;
    };
    // The counter is captured by reference so that numbering runs on from one call to the next:
    // the first call gives 1 to 4, and General User-defined then gets 5.
    auto leaves = [&number](QTreeWidgetItem* parent, const QStringList& texts) {
        for (const QString& text : texts) {
            auto* item = new OvFilterTreeItem(parent, ++number);
            item->setText(0, text);
        }
    };
    // Shared by two categories whose items have the same texts but different numbers: 34 to 41
    // under Gradient Directional and 42 to 49 under Embossing. The text alone therefore doesn't
    // identify a filter.
    const QStringList directions = {tr("East(3 x 3)"),     tr("Southeast(3 x 3)"), tr("South(3 x 3)"),
                                    tr("Southwest(3 x 3)"), tr("West(3 x 3)"),      tr("Northwest(3 x 3)"),
                                    tr("North(3 x 3)"),     tr("Northeast(3 x 3")};

    OvFilterTreeItem* linear = category(tree, tr("Linear Convolution Filters"));
    OvFilterTreeItem* user = category(linear, tr("User Defined"));
    OvFilterTreeItem* lowPass = category(user, tr("Low-pass"));
    leaves(lowPass, {tr("Moving Average(m x n)"), tr("Distance Weighting(m x n)"), tr("Inverse Distance(m x n)"),
                     tr("Gaussian Low-pass(m x n)")});
    leaves(user, {tr("General User-defined(m x n)")});
    // Expands only what exists so far: the linear branch down to the user-defined low-pass
    // filters. Categories added later start collapsed unless they are expanded themselves, so
    // moving this call to the end would open the whole tree.
    tree->expandAll();

    OvFilterTreeItem* predefined = category(linear, tr("Predefined"));
    leaves(category(predefined, tr("Low-pass")),
           {tr("Gaussian(3x3)"), tr("5-node + Averaging(3x3)"), tr("5-node x Averaging(3x3)"),
            tr("9-node Averaging(3x3)"), tr("Low-pass 1(3x3)"), tr("Low-pass 2(3x3))"), tr("Low-pass 3(3x3)")});
    leaves(category(predefined, tr("High-pass")),
           {tr("Mean Removal(3x3)"), tr("High-pass 1(3x3)"), tr("High-pass 2(3x3)"), tr("High-pass 3(3x3)")});
    leaves(category(predefined, tr("Order 1 Derivative")),
           {tr("Roberts Row Detector(3 x 3)"), tr("Roberts Column Detector(3 x 3)"),
            tr("Prewitt Row Detector(3 x 3)"), tr("Prewitt Column Detector(3 x 3)"), tr("Sobel Row Detector(3 x 3)"),
            tr("Sobel Column Detector(3 x 3)"), tr("FreiChen Row Detector(3 x 3)"),
            tr("FreiChen Column Detector(3 x 3)")});
    leaves(category(predefined, tr("Order 2 Derivative")),
           {tr("Laplacian 1(3 x 3)"), tr("Laplacian 2(3 x 3)"), tr("Laplacian 3(3 x 3)"), tr("Laplacian 4(3 x 3)"),
            tr("Laplacian Difference(3 x 3)"), tr("Difference of Gaussian(7 x 7)"),
            tr("Difference of Gaussian(9 x 9)")});
    leaves(category(predefined, tr("Shift and Difference")), {tr("Horizontal(3 x 3)"), tr("Vertical(3 x 3)")});
    leaves(category(predefined, tr("Gradient Directional")), directions);
    leaves(category(predefined, tr("Embossing")), directions);
    // Shows the predefined category names while leaving their long filter lists folded.
    predefined->setExpanded(true);

    OvFilterTreeItem* nonlinear = category(tree, tr("Nonlinear Filters"));
    nonlinear->setExpanded(true);
    leaves(category(nonlinear, tr("Order Statistic")),
           {tr("Minimum(m x n)"), tr("Lower Quartile(m x n)"), tr("Median(m x n)"), tr("Upper Quartile(m x n)"),
            tr("Maximum(m x n)"), tr("Range(m x n)")});
    leaves(category(nonlinear, tr("Moment Statistic")),
           {tr("Standard Deviation(m x n)"), tr("Variance(m x n)"), tr("Coef. of Variation(m x n)")});
    leaves(category(nonlinear, tr("Other Nonlinear")),
           {tr("Median Difference(m x n)"), tr("Threshold Averaging(m x n)")});
    leaves(category(nonlinear, tr("Compass Gradient")),
           {tr("Prewitt(3 x 3)"), tr("Kirsch(3 x 3)"), tr("Robinson 3-level(3 x 3)"), tr("Robinson 5-level(3 x 3)")});
}
