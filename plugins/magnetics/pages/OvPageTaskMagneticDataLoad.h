#pragma once

#include "OvPageTaskWidgetBase.h"

class OvPreviewRowPager;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

// The page of the magnetic load dialog: the file with a preview of its first rows, how
// rows split into fields, and which columns hold line, station, X, Y and the values.
class OvPageTaskMagneticDataLoad : public OvPageTaskWidgetBase
{
    Q_OBJECT

public:
    explicit OvPageTaskMagneticDataLoad(OvSheetTaskBaseDialog* dialog);
    ~OvPageTaskMagneticDataLoad() override;

    bool GetPageParameters(OvTaskParameter* parameter) override;
    bool IsParameterOK() override;
    void RefreshData() override;

    // Takes a file as the browse button does: an existing readable file other than the
    // current one becomes current and is previewed.
    void SetFileName(const QString& fileName);
    // Shows the first rows of the current file, replacing an earlier preview, and sizes
    // the column choosers by the widest of them.
    void UpdateDataPreview();
    void FillColumnCombo(QComboBox* box, int index);
    int GetColumnCount() const { return m_nColumnCount; }
    OvPreviewRowPager* GetPreviewPager() const { return m_pPager; }

    // A preview line is cut at this length, so a binary file cannot swamp the table.
    static constexpr qint64 kMaxPreviewLineBytes = 1 << 20;

    QLineEdit* TxtObjName = nullptr;
    QLineEdit* lineEditFileName = nullptr;
    QPushButton* BtnLoadFile = nullptr;
    QTableWidget* tableWidget = nullptr;
    QSpinBox* spinBoxDisplayRows = nullptr;
    QPushButton* BtnPrevRows = nullptr;
    QPushButton* BtnNextRows = nullptr;
    QSpinBox* spinBoxScrollRow = nullptr;
    QTabWidget* tabWidget = nullptr;
    QSpinBox* SpinColumnName = nullptr;
    QSpinBox* spStartRow = nullptr;
    QLineEdit* TxtInvalidValue = nullptr;
    QCheckBox* ChkDelimTab = nullptr;
    QCheckBox* ChkDelimSemic = nullptr;
    QCheckBox* ChkDelimComma = nullptr;
    QCheckBox* ChkDelimSpace = nullptr;
    QCheckBox* ChkDelimOther = nullptr;
    QLineEdit* TxtOtherDelim = nullptr;
    QCheckBox* ChkDelimTrunc = nullptr;
    QTableWidget* tableDataColumn = nullptr;
    QPushButton* BtnAddColumn = nullptr;
    QPushButton* BtnEraseColumn = nullptr;
    QPushButton* BtnClearColumn = nullptr;
    QComboBox* CboLine = nullptr;
    QComboBox* CboStation = nullptr;
    QComboBox* CboXColumn = nullptr;
    QComboBox* CboYColumn = nullptr;

public slots:
    void slotLoadFile();
    void slotAddColumn();
    void slotEraseColumn();
    void slotClearColumn();
    void slotUpdateDataColumn();

private:
    // Reads the preview rows from the pager's first line on; returns the widest row's
    // field count, or -1 when the file cannot be opened.
    int fillPreviewRows();

    OvPreviewRowPager* m_pPager = nullptr;
    QString m_strCurrentFile;
    int m_nColumnCount = 0;
};
