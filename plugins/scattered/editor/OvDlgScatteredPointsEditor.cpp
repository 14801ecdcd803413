/*
 * Builds the dialog's widgets by hand in the constructor, then fills the table on request from a
 * point set. The caller constructs the dialog first and calls ShowScatteredPoints afterwards,
 * which copies the points into m_vecPoints, remembers the object's id and writes the leading rows
 * into the table. Later changes to the object do not reach the table until that method is called
 * again. OK and Cancel both close the dialog and differ only in the result code.
 */
#include "OvDlgScatteredPointsEditor.h"

#include "OvImageResource.h"
#include "OvScatteredPoints.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QPushButton>
#include <QSpacerItem>
#include <QTableWidget>

#include <algorithm>

OvDlgScatteredPointsEditor::OvDlgScatteredPointsEditor(QWidget* parent, Qt::WindowFlags flags)
    : QDialog(parent, flags)
{
    setObjectName(QStringLiteral("OvDlgScatteredPointsEditorClass"));
    setWindowTitle(tr("Scattered Points"));
    setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
    resize(490, 501);
    auto* grid = new QGridLayout(this);
    grid->setSpacing(6);
    grid->setContentsMargins(11, 11, 11, 11);
    tableWidget = new QTableWidget(this);
    tableWidget->setObjectName(QStringLiteral("tableWidget"));
    // The table shows the points; nothing typed into it could reach the object.
    tableWidget->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The table spans grid rows 0 to 11 so that it stands beside the whole button column; a row
    // added to that column needs a larger span here.
    grid->addWidget(tableWidget, 0, 0, 12, 1);
    auto button = [this](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QLatin1String(name));
        return b;
    };
    BtnGoHead = button("BtnGoHead", tr("Head"));
    BtnGoEnd = button("BtnGoEnd", tr("End"));
    BtnNextPage = button("BtnNextPage", tr("Next"));
    BtnPrevPage = button("BtnPrevPage", tr("Previous"));
    BtnInsert = button("BtnInsert", tr("&Insert"));
    BtnErase = button("BtnErase", tr("&Erase"));
    BtnApply = button("BtnApply", tr("&Apply"));
    BtnOk = button("BtnOk", tr("&OK"));
    BtnCancel = button("BtnCancel", tr("&Cancel"));
    grid->addWidget(BtnGoHead, 0, 1);
    grid->addWidget(BtnGoEnd, 1, 1);
    grid->addWidget(BtnNextPage, 2, 1);
    grid->addWidget(BtnPrevPage, 3, 1);
    grid->addItem(new QSpacerItem(20, 20, QSizePolicy::Fixed, QSizePolicy::Fixed), 4, 1);
    grid->addWidget(BtnInsert, 5, 1);
    grid->addWidget(BtnErase, 6, 1);
    // This is the one spacer that expands vertically, so extra height gathers here and keeps
    // Apply, OK and Cancel at the bottom.
    grid->addItem(new QSpacerItem(20, 193, QSizePolicy::Minimum, QSizePolicy::Expanding), 7, 1);
    grid->addWidget(BtnApply, 8, 1);
    grid->addWidget(BtnOk, 9, 1);
    grid->addItem(new QSpacerItem(20, 10, QSizePolicy::Fixed, QSizePolicy::Fixed), 10, 1);
    grid->addWidget(BtnCancel, 11, 1);
    BtnApply->setIcon(GetPngIcon(QStringLiteral("orve_apply")));
    BtnOk->setIcon(GetPngIcon(QStringLiteral("orve_ok")));
    BtnCancel->setIcon(GetPngIcon(QStringLiteral("orve_cancel")));
    // Closing destroys the dialog, so it must be created with new, and a pointer kept to it
    // dangles once the user accepts, rejects or closes it.
    setAttribute(Qt::WA_DeleteOnClose);
    connect(BtnCancel, &QPushButton::released, this, &QDialog::reject);
    connect(BtnApply, &QPushButton::released, this, &OvDlgScatteredPointsEditor::slotApply);
    connect(BtnOk, &QPushButton::released, this, &OvDlgScatteredPointsEditor::slotOK);
    connect(BtnGoHead, &QPushButton::released, this, &OvDlgScatteredPointsEditor::slotGoHead);
    connect(BtnGoEnd, &QPushButton::released, this, &OvDlgScatteredPointsEditor::slotGoEnd);
    connect(BtnNextPage, &QPushButton::released, this, &OvDlgScatteredPointsEditor::slotNextPage);
    connect(BtnPrevPage, &QPushButton::released, this, &OvDlgScatteredPointsEditor::slotPrevPage);
    connect(BtnInsert, &QPushButton::released, this, &OvDlgScatteredPointsEditor::slotInsert);
    connect(BtnErase, &QPushButton::released, this, &OvDlgScatteredPointsEditor::slotErase);
}

OvDlgScatteredPointsEditor::~OvDlgScatteredPointsEditor() = default;

void OvDlgScatteredPointsEditor::ShowScatteredPoints(OvScatteredPoints* points)
{
    m_vecPoints.clear();
    m_nFirstRow = 0;
    // Without an object the id becomes 0 and the copied points are gone; the method returns before
    // it touches the table.
    if (!points) {
        m_nObjectID = 0;
        return;
    }
    m_nObjectID = points->GetID();
    points->GetScatteredPoints(m_vecPoints);
    QCoreApplication::processEvents();
    // Dropping to zero rows first deletes the items of an earlier call, so no old cell can survive
    // into the new rows.
    tableWidget->setRowCount(0);
    tableWidget->setColumnCount(3);
    // The table holds at most one page: with m_nPageSize at 200, 350 points give 200 rows and 12
    // points give 12.
    const int rows = int(std::min<size_t>(m_vecPoints.size(), size_t(m_nPageSize)));
    tableWidget->setRowCount(rows);
    for (int i = 0; i < rows; ++i) {
        const Ov3DPoint& p = m_vecPoints[size_t(i)];
        const double xyz[3] = {p.x, p.y, p.z};
        for (int c = 0; c < 3; ++c) {
            // The 'g' format without a precision keeps six significant digits, so 1234567.8
            // appears as 1.23457e+06. The full value remains in m_vecPoints.
            auto* item = new QTableWidgetItem(QStringLiteral("%1").arg(xyz[c], 0, 'g'));
            item->setFlags(item->flags() & ~Qt::ItemIsEditable);
            // The table takes ownership of the item, so nothing here deletes it.
            tableWidget->setItem(i, c, item);
        }
    }
}

bool OvDlgScatteredPointsEditor::slotApply()
{
    return true;
}

void OvDlgScatteredPointsEditor::slotOK()
{
    accept();
}

void OvDlgScatteredPointsEditor::slotGoHead()
{
}

void OvDlgScatteredPointsEditor::slotGoEnd()
{
}

void OvDlgScatteredPointsEditor::slotNextPage()
{
}

void OvDlgScatteredPointsEditor::slotPrevPage()
{
}

void OvDlgScatteredPointsEditor::slotInsert()
{
}

void OvDlgScatteredPointsEditor::slotErase()
{
}
