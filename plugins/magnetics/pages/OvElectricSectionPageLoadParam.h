#pragma once

#include "OvPageTaskWidgetBase.h"

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

// The page of the electric section load dialog: the grid file with its header and
// first lines, and the map points along which the section hangs.
class OvElectricSectionPageLoadParam : public OvPageTaskWidgetBase
{
    Q_OBJECT

public:
    explicit OvElectricSectionPageLoadParam(OvSheetTaskBaseDialog* dialog);
    ~OvElectricSectionPageLoadParam() override;

    // False without a file or cells, for a maximum below its minimum, or without two
    // distinct control points whose cells both hold numbers.
    bool IsParameterOK() override;
    bool GetPageParameters(OvTaskParameter* parameter) override;
    void RefreshData() override;

    // Takes a file as the browse button does.
    void SetFileName(const QString& fileName);
    // Reads the header into the geometry fields and shows the file's first lines.
    void UpdateDataPreview();

    QLineEdit* TxtObjName = nullptr;
    QLineEdit* TxtFileName = nullptr;
    QPushButton* BtnFileBrowse = nullptr;
    QPlainTextEdit* TxtDataPreview = nullptr;
    QLineEdit* TxtMinX = nullptr;
    QLineEdit* TxtMaxX = nullptr;
    QLineEdit* TxtIncreaseX = nullptr;
    QLineEdit* TxtCellX = nullptr;
    QLineEdit* TxtMinY = nullptr;
    QLineEdit* TxtMaxY = nullptr;
    QLineEdit* TxtIncreaseY = nullptr;
    QLineEdit* TxtCellY = nullptr;
    QLineEdit* TxtMinZ = nullptr;
    QLineEdit* TxtMaxZ = nullptr;
    QTableWidget* tableDataColumn = nullptr;
    QPushButton* BtnAddColumn = nullptr;
    QPushButton* BtnEraseColumn = nullptr;
    QPushButton* BtnClearColumn = nullptr;

public slots:
    void slotBrowseFile();
    void slotFileChanged();
    void slotAddColumn();
    void slotEraseColumn();
    void slotClearColumn();

private:
    // The control points of the table; false when a cell holds no number.
    bool controlPoints(std::vector<std::pair<double, double>>& points) const;

    QString m_strCurrentFile;
};
