#pragma once

#include <QWidget>

class OvObject;
class OvRegularSlice;
class OvSurface;
class QLineEdit;

// The page of the conversion dialog: the surface to convert, its extent, and the name
// of the regular slice to make from it.
class OvPageConvertSurfaceToRegularSlice : public QWidget
{
    Q_OBJECT

public:
    explicit OvPageConvertSurfaceToRegularSlice(QWidget* parent = nullptr);
    ~OvPageConvertSurfaceToRegularSlice() override;

    void ClearPage();
    // Shows the surface; an object that is not a surface with an info leaves the page empty.
    void InitBySurface(OvObject* object);
    qint64 GetSurfaceID() const { return m_nSurfaceID; }

    // A regular slice on the surface's grid with its values, named as the page says (the
    // surface's name and "_Slice" when the name is empty); fresh id, not in the project,
    // owned by the caller. Null when the surface has no info or its values cannot be
    // read or stored.
    OvRegularSlice* CreateSlice(OvSurface& surface) const;

private:
    qint64 m_nSurfaceID = 0;
    QLineEdit* TxtNewObjName;
    QLineEdit* TxtOriginalObjName;
    QLineEdit* TxtObjID;
    QLineEdit* TxtXMin;
    QLineEdit* TxtYMin;
    QLineEdit* TxtZMin;
    QLineEdit* TxtXMax;
    QLineEdit* TxtYMax;
    QLineEdit* TxtZMax;
};
