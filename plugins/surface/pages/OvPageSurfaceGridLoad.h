#pragma once

#include "OvPageTaskWidgetBase.h"

class QLineEdit;
class QTextEdit;

// The "General" page of a grid load in any format but Surfer ASCII: the geometry read
// from the file's header by that format's probe, every number with all its digits, the
// first lines (or, for a binary file, the leading text) of the file and the name of the
// new surface. The page accepts only once the header of its file has been read.
class OvPageSurfaceGridLoad : public OvPageTaskWidgetBase
{
    Q_OBJECT

public:
    explicit OvPageSurfaceGridLoad(OvSheetTaskBaseDialog* sheet);
    ~OvPageSurfaceGridLoad() override;

    // The format number (format dialog's list), set before the file.
    void SetFormat(int format) { m_nFormat = format; }
    int GetFormat() const { return m_nFormat; }
    void SetFileName(const QString& fileName);
    bool GetPageParameters(OvTaskParameter* parameter) override;
    bool IsParameterOK() override;
    void RefreshData() override;

    // Fills the boxes from the current file's header and previews the file; a failure
    // shows the probe's message and leaves the boxes as they were.
    bool ReadGridHeader();
    bool IsHeaderRead() const { return m_bHeaderRead; }

    static constexpr int kMaxPreviewLines = 100;
    static constexpr int kMaxPreviewLineChars = 2000;
    static constexpr int kBinaryPreviewBytes = 1024;

private:
    void previewFile();

    QLineEdit* TxtObjName;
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
    int m_nFormat = 0;
    bool m_bHeaderRead = false;
};
