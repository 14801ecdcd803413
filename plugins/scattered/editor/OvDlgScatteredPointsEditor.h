#pragma once

#include "Ov3DPoint.h"

#include <QDialog>

#include <vector>

class OvScatteredPoints;
class QPushButton;
class QTableWidget;

// Shows the x, y and z of the first points of a point set in a read-only table. It
// keeps a copy of the points and the object's id, never a pointer to the object.
class OvDlgScatteredPointsEditor : public QDialog
{
    Q_OBJECT

public:
    explicit OvDlgScatteredPointsEditor(QWidget* parent = nullptr, Qt::WindowFlags flags = Qt::WindowFlags());
    ~OvDlgScatteredPointsEditor() override;

    void ShowScatteredPoints(OvScatteredPoints* points);
    qint64 GetObjectID() const { return m_nObjectID; }

    QTableWidget* tableWidget;
    QPushButton* BtnGoHead;
    QPushButton* BtnGoEnd;
    QPushButton* BtnNextPage;
    QPushButton* BtnPrevPage;
    QPushButton* BtnInsert;
    QPushButton* BtnErase;
    QPushButton* BtnApply;
    QPushButton* BtnOk;
    QPushButton* BtnCancel;

protected slots:
    bool slotApply();
    void slotOK();
    void slotGoHead();
    void slotGoEnd();
    void slotNextPage();
    void slotPrevPage();
    void slotInsert();
    void slotErase();

private:
    qint64 m_nObjectID = 0;
    std::vector<Ov3DPoint> m_vecPoints;
    int m_nFirstRow = 0;
    int m_nPageSize = 200;
};
