#pragma once

#include "OvPageTaskWidgetBase.h"

class OvSurfaceGeometryGroup;
class QLineEdit;
class QPushButton;
class QTextEdit;

// The "General" page of a Surfer ASCII grid load: the grid geometry read from the
// file's header, the first lines of the file and the name of the new surface. The
// page accepts only once the header of its current file has been read.
class OvPageSurfaceLoadParam : public OvPageTaskWidgetBase
{
    Q_OBJECT

public:
    explicit OvPageSurfaceLoadParam(OvSheetTaskBaseDialog* sheet);
    ~OvPageSurfaceLoadParam() override;

    void SetFileName(const QString& fileName);
    bool GetPageParameters(OvTaskParameter* parameter) override;
    bool IsParameterOK() override;
    void RefreshData() override;

    // Fills the boxes from the current file's header and previews the file.
    bool ReadDsaaHeader();
    bool IsHeaderRead() const { return m_bHeaderRead; }

    // The preview shows at most this many lines, each cut at kMaxPreviewLineChars.
    static constexpr int kMaxPreviewLines = 100;
    static constexpr int kMaxPreviewLineChars = 2000;

protected slots:
    void slotBrowseFile();
    void slotFileChanged();
    void slotXMinChanged();
    void slotYMinChanged();
    void slotXMaxChanged();
    void slotYMaxChanged();
    void slotXIncreaseChanged();
    void slotYIncreaseChanged();
    void slotXCellChanged();
    void slotYCellChanged();

private:
    OvSurfaceGeometryGroup* m_pGeometry;

    QLineEdit* TxtObjName;
    QLineEdit* TxtFileName;
    QPushButton* BtnFileBrowse;
    QLineEdit* TxtMinX;
    QLineEdit* TxtMaxX;
    QLineEdit* TxtIncreaseX;
    QLineEdit* TxtCellX;
    QLineEdit* TxtMinY;
    QLineEdit* TxtMaxY;
    QLineEdit* TxtIncreaseY;
    QLineEdit* TxtCellY;
    QLineEdit* TxtMinZ;
    QLineEdit* TxtMaxZ;
    QTextEdit* TxtDataPreview;
    QString m_strFileName;
    bool m_bHeaderRead = false;
};
