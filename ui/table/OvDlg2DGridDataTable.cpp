/*
 * Shows a two-dimensional grid of doubles in a read-only dialog, with its column count, row count
 * and invalid value above the table. The constructor builds the widgets and joins the view to an
 * empty model; SetData then fills the fields and hands the matrix to the model, which holds the
 * dialog's only copy. GetData reads it back from there.
 */
#include "OvDlg2DGridDataTable.h"

#include "OvGridDataTableModel.h"

#include <QGridLayout>
#include <QLocale>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QSpacerItem>
#include <QTableView>

namespace {

QLineEdit* readOnlyField(const char* name, QWidget* parent)
{
    auto* edit = new QLineEdit(parent);
    edit->setObjectName(QString::fromLatin1(name));
    edit->setReadOnly(true);
    return edit;
}

} // namespace

OvDlg2DGridDataTable::OvDlg2DGridDataTable(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("OvDlg2DGridDataTableClass"));
    // Child widgets inherit this locale, so those that format numbers by it use a decimal point
    // whatever the system setting.
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    setWindowTitle(tr("OvDlg2DGridDataTable"));
    resize(658, 419);
    // Qt deletes the dialog once it is closed, so it has to be created with new, and neither its
    // pointer nor a reference from GetData may be used afterwards.
    setAttribute(Qt::WA_DeleteOnClose);

    auto* grid = new QGridLayout(this);
    auto* fields = new QHBoxLayout;
    // Appends a label and its field to the row, so the order of the calls below is the order on
    // screen, left to right.
    auto addField = [&](const char* labelName, const QString& text, QLineEdit* edit) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QString::fromLatin1(labelName));
        fields->addWidget(label);
        fields->addWidget(edit);
    };
    m_pTxtCols = readOnlyField("TxtCols", this);
    m_pTxtRows = readOnlyField("TxtRows", this);
    m_pTxtInvalid = readOnlyField("TxtInvalid", this);
    addField("label_3", tr("Columns"), m_pTxtCols);
    addField("label_2", tr("Rows"), m_pTxtRows);
    addField("label", tr("Invalid Value"), m_pTxtInvalid);
    grid->addLayout(fields, 0, 0);

    // The dialog is the model's parent and so deletes it; setModel does not make the view its
    // owner.
    m_pModel = new OvGridDataTableModel(this);
    m_pTable = new QTableView(this);
    m_pTable->setObjectName(QStringLiteral("tableWidget"));
    m_pTable->setModel(m_pModel);
    // Fixed section sizes: the view never measures a million rows.
    m_pTable->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_pTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    grid->addWidget(m_pTable, 1, 0);

    m_pProgress = new QProgressBar(this);
    m_pProgress->setObjectName(QStringLiteral("progressBar"));
    m_pProgress->hide();
    grid->addWidget(m_pProgress, 2, 0);

    auto* buttons = new QHBoxLayout;
    buttons->addItem(new QSpacerItem(40, 20, QSizePolicy::Expanding, QSizePolicy::Minimum));
    m_pBtnOK = new QPushButton(tr("OK"), this);
    m_pBtnOK->setObjectName(QStringLiteral("BtnOK"));
    buttons->addWidget(m_pBtnOK);
    buttons->addItem(new QSpacerItem(25, 20, QSizePolicy::Fixed, QSizePolicy::Minimum));
    m_pBtnCancel = new QPushButton(tr("Cancel"), this);
    m_pBtnCancel->setObjectName(QStringLiteral("BtnCancel"));
    buttons->addWidget(m_pBtnCancel);
    grid->addLayout(buttons, 3, 0);

    connect(m_pBtnCancel, &QPushButton::released, this, &QDialog::reject);
    // OK closes the table as Cancel does: it shows the grid and takes nothing back.
    connect(m_pBtnOK, &QPushButton::released, this, &QDialog::accept);
}

OvDlg2DGridDataTable::~OvDlg2DGridDataTable() = default;

// The matrix is taken by value, so a caller can move a large one in. The fields must be filled
// before the last line, since the move may leave the matrix emptied.
void OvDlg2DGridDataTable::SetData(OvTDataMatrix2D<double> matrix)
{
    m_pTxtCols->setText(QString::number(matrix.cols));
    m_pTxtRows->setText(QString::number(matrix.rows));
    m_pTxtInvalid->setText(OvGridDataTableModel::FormatValue(matrix.invalidValue));
    m_pModel->SetMatrix(std::move(matrix));
}

// Returns a reference into the model, not a copy: a later SetData changes what it shows.
const OvTDataMatrix2D<double>& OvDlg2DGridDataTable::GetData() const
{
    return m_pModel->GetMatrix();
}
