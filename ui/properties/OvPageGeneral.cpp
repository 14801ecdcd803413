/*
 * Shows what a node is and how far its data extends, and lets its name and comment be changed. The
 * constructor builds the read-only extent fields from a table and collects them in one group, so
 * that RefreshPages can show or hide them together. RefreshPages also keeps the name it loaded,
 * which GetProperties later uses when it writes the edits back. GetProperties does not test the
 * name itself, so CheckParameterValid has to be asked first.
 */
#include "OvPageGeneral.h"

#include "OvDataObject.h"
#include "OvDataObjectInfo.h"
#include "OvNumberField.h"
#include "OvObjNode.h"
#include "OvTreeView.h"
#include "OvTreeViewItem.h"
#include "OvUiPrompts.h"
#include "OvViewsManager.h"

#include <QFrame>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpacerItem>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextEdit>

namespace {
// Used both for the texts and for the width of the extent fields; a width fitted to fewer digits
// would cut the numbers.
constexpr int kDigits = OvNumberField::kExtentDigits;

QString numberText(double v)
{
    return OvNumberField::Text(v, 'g', kDigits);
}
} // namespace

OvPageGeneral::OvPageGeneral(QWidget* parent) : OvPagePropertiesBase(parent)
{
    setObjectName(QStringLiteral("OvPageGeneralClass"));
    setWindowTitle(QStringLiteral("OvPageGeneral"));
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    resize(458, 330);
    setMinimumSize(458, 330);

    auto label = [this](const char* name, const QString& text) {
        auto* l = new QLabel(text, this);
        l->setObjectName(QLatin1String(name));
        return l;
    };
    auto field = [this](const char* name, bool readOnly) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QLatin1String(name));
        e->setReadOnly(readOnly);
        return e;
    };

    auto* grid = new QGridLayout(this);
    LabName = label("LabName", tr("Name"));
    TxtObjName = field("TxtObjName", false);
    LabID = label("LabID", tr("ID"));
    TxtObjID = field("TxtObjID", true);
    TxtObjID->setFixedWidth(120);
    auto* row0 = new QHBoxLayout;
    row0->addWidget(LabName);
    row0->addWidget(TxtObjName);
    row0->addWidget(LabID);
    row0->addWidget(TxtObjID);
    grid->addLayout(row0, 0, 0);

    LabDataLimit = label("LabDataLimit", tr("Data Limitation"));
    LineDataLimit = new QFrame(this);
    LineDataLimit->setObjectName(QStringLiteral("LineDataLimit"));
    LineDataLimit->setFrameShape(QFrame::HLine);
    LineDataLimit->setFrameShadow(QFrame::Sunken);
    LineDataLimit->setMinimumWidth(200);
    auto* row1 = new QHBoxLayout;
    row1->addWidget(LabDataLimit);
    row1->addWidget(LineDataLimit, 1);
    grid->addLayout(row1, 1, 0);
    m_dataLimitGroup << LabDataLimit << LineDataLimit;

    auto* limits = new QGridLayout;
    limits->addItem(new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Minimum), 0, 0);
    struct Cell
    {
        const char* label;
        const char* field;
        QString text;
        QLineEdit** target;
    };
    // The outer index is the grid row and the inner one the axis: minimum, maximum and size each
    // take a row.
    const Cell cells[3][3] = {
        {{"LabXMin", "TxtXMin", tr("X Min"), &TxtXMin},
         {"LabYMin", "TxtYMin", tr("Y Min"), &TxtYMin},
         {"LabZMin", "TxtZMin", tr("Z Min"), &TxtZMin}},
        {{"LabXMax", "TxtXMax", tr("X Max"), &TxtXMax},
         {"LabYMax", "TxtYMax", tr("Y Max"), &TxtYMax},
         {"LabZMax", "TxtZMax", tr("Z Max"), &TxtZMax}},
        {{"LabWidth", "TxtWidth", tr("Width"), &TxtWidth},
         {"LabHeight", "TxtHeight", tr("Height"), &TxtHeight},
         {"LabDepth", "TxtDepth", tr("Depth"), &TxtDepth}},
    };
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            QLabel* l = label(cells[r][c].label, cells[r][c].text);
            QLineEdit* e = field(cells[r][c].field, true);
            OvNumberField::FitNumberWidth(e, kDigits);
            *cells[r][c].target = e;
            // Column 0 holds the spacer, so each axis takes a pair of columns from 1 on: the third
            // axis, c = 2, puts its label in column 5 and its field in column 6.
            limits->addWidget(l, r, 1 + 2 * c);
            limits->addWidget(e, r, 2 + 2 * c);
            m_dataLimitGroup << l << e;
        }
    }
    grid->addLayout(limits, 2, 0);

    tabWidget = new QTabWidget(this);
    tabWidget->setObjectName(QStringLiteral("tabWidget"));
    // Created without a parent, like the other two tab contents: addTab below puts each into its
    // tab's layout, which makes the tab the owner.
    TxtDescription = new QTextEdit;
    TxtDescription->setObjectName(QStringLiteral("TxtDescription"));
    TxtDescription->setReadOnly(true);
    TxtDescription->setMinimumHeight(60);
    TxtComment = new QTextEdit;
    TxtComment->setObjectName(QStringLiteral("TxtComment"));
    tableWidgetHistory = new QTableWidget;
    tableWidgetHistory->setObjectName(QStringLiteral("tableWidgetHistory"));
    // Edits of the history would be thrown away: the cells are read-only.
    tableWidgetHistory->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The column count has to agree with the headers, the widths and the five texts per row in
    // RefreshPages.
    tableWidgetHistory->setColumnCount(5);
    tableWidgetHistory->setHorizontalHeaderLabels(
        {tr("Index"), tr("Date Time"), tr("User"), tr("Operation"), tr("Description")});
    const int widths[5] = {50, 230, 100, 120, 200};
    for (int i = 0; i < 5; ++i)
        tableWidgetHistory->setColumnWidth(i, widths[i]);
    auto addTab = [this](QWidget* content, const char* name, const QString& title) {
        auto* tab = new QWidget;
        tab->setObjectName(QLatin1String(name));
        auto* layout = new QVBoxLayout(tab);
        layout->addWidget(content);
        tabWidget->addTab(tab, title);
    };
    addTab(TxtDescription, "tabDescription", tr("Description"));
    addTab(TxtComment, "tabComment", tr("Comment"));
    addTab(tableWidgetHistory, "tabHistory", tr("History"));
    tabWidget->setCurrentIndex(0);
    grid->addWidget(tabWidget, 3, 0);

    // A minimum set on the page stands in the dialog for what its layout needs: one below
    // what the extent's fields need would lay them over each other's labels.
    setMinimumSize(minimumSize().expandedTo(grid->minimumSize()));
    // Hidden only after the minimum was taken, since a layout reserves no room for hidden widgets
    // and the size would be too small once the fields appear.
    setDataLimitVisible(false);
}

OvPageGeneral::~OvPageGeneral() = default;

void OvPageGeneral::setDataLimitVisible(bool on)
{
    for (QWidget* widget : m_dataLimitGroup)
        widget->setVisible(on);
}

void OvPageGeneral::RefreshPages()
{
    OvPagePropertiesBase::RefreshPages();
    OvObjNode* node = GetEmbedNode();
    if (!node)
        return;
    // GetProperties compares the node's name with this one to decide whether to look at the tree
    // item.
    m_strLoadedName = node->GetName();
    TxtObjName->setText(m_strLoadedName);
    const qint64 id = node->GetEmbedObjectID();
    // An id of 0 counts as having none, so the label and the field disappear instead of showing 0.
    LabID->setVisible(id != 0);
    TxtObjID->setVisible(id != 0);
    if (id != 0)
        OvNumberField::SetText(TxtObjID, QString::number(id));

    // The info is null without an embedded object, with one of another type, or with one that has
    // no info. The extent is then hidden and the method ends before the texts and the history.
    auto* data = dynamic_cast<OvDataObject*>(node->GetEmbedObject());
    OvDataObjectInfo* info = data ? data->GetDataObjInfo() : nullptr;
    if (info && info->limit.IsLimitValid()) {
        const Ov3DLimit& limit = info->limit;
        OvNumberField::SetText(TxtXMin, numberText(limit.GetMinX()));
        OvNumberField::SetText(TxtYMin, numberText(limit.GetMinY()));
        OvNumberField::SetText(TxtZMin, numberText(limit.GetMinZ()));
        OvNumberField::SetText(TxtXMax, numberText(limit.GetMaxX()));
        OvNumberField::SetText(TxtYMax, numberText(limit.GetMaxY()));
        OvNumberField::SetText(TxtZMax, numberText(limit.GetMaxZ()));
        // The span gets both ends and not their difference, because a subtraction in double adds
        // noise: 0.3 - 0.1 gives 0.19999999999999998.
        OvNumberField::SetText(TxtWidth, OvNumberField::SpanText(limit.GetMinX(), limit.GetMaxX(), kDigits));
        OvNumberField::SetText(TxtHeight, OvNumberField::SpanText(limit.GetMinY(), limit.GetMaxY(), kDigits));
        OvNumberField::SetText(TxtDepth, OvNumberField::SpanText(limit.GetMinZ(), limit.GetMaxZ(), kDigits));
        setDataLimitVisible(true);
    } else {
        setDataLimitVisible(false);
    }
    if (!info)
        return;
    TxtComment->setPlainText(info->comment);
    TxtDescription->setPlainText(info->description);
    const QList<OvOperationHistory>& history = info->GetHistory();
    tableWidgetHistory->setColumnCount(5);
    tableWidgetHistory->setRowCount(history.size());
    for (int i = 0; i < history.size(); ++i) {
        const OvOperationHistory& entry = history.at(i);
        const QString texts[5] = {QString::number(i), entry.GetDateTime().toString(Qt::TextDate), entry.GetUser(),
                                  entry.GetOpertaion(), entry.GetDescription()};
        // The table takes ownership of each item and deletes the one it replaces, so repeated
        // refreshes do not pile items up.
        for (int c = 0; c < 5; ++c)
            tableWidgetHistory->setItem(i, c, new QTableWidgetItem(texts[c]));
    }
}

// Changes the field only; the node keeps its name until GetProperties runs.
void OvPageGeneral::SetObjName(const QString& name)
{
    TxtObjName->setText(name);
}

bool OvPageGeneral::CheckParameterValid() const
{
    if (!TxtObjName->text().isEmpty())
        return true;
    OvUiPrompts::Warning(nullptr, tr("Parameter Error!"), tr("Please Check Object Name!"));
    return false;
}

bool OvPageGeneral::GetProperties(OvObjNode* node)
{
    if (!node)
        return false;
    // Only a changed name or comment counts as stored: the dialog marks the project modified by it.
    bool changed = node->GetName() != TxtObjName->text();
    // The comparison above has to come first: once the name is set, the node and the field agree.
    node->SetName(TxtObjName->text());
    // Loaded as A and typed as B, the node becomes B and its tree item gets the same text.
    // Applying again finds the node and the item already at B, so the name no longer counts as a
    // change.
    if (m_strLoadedName != node->GetName()) {
        OvViewsManager* views = GetViewsManager();
        OvTreeView* tree = views ? views->GetDataTree() : nullptr;
        // A node the data tree does not show still takes the new name and the comment.
        if (OvTreeViewItem* item = tree ? tree->FindTreeItem(node->GetID()) : nullptr) {
            changed = changed || item->text(0) != node->GetName();
            item->setText(0, node->GetName());
        }
    }
    auto* data = dynamic_cast<OvDataObject*>(node->GetEmbedObject());
    if (OvDataObjectInfo* info = data ? data->GetDataObjInfo() : nullptr) {
        // Taken as plain text, the form in which RefreshPages loads it, so formatting pasted into
        // the field is neither compared nor stored.
        const QString comment = TxtComment->toPlainText();
        changed = changed || info->comment != comment;
        info->comment = comment;
    }
    return changed;
}
