#pragma once

#include "OvPageTaskWidgetBase.h"

class OvSurfaceGeometryGroup;
class OvTaskSurfaceLoaderParam;
class QLineEdit;
class QTextEdit;

// The "General" page of a Surfer 6 binary grid load, and the shared body of the load
// pages of the other formats but Surfer ASCII (one class per format family derives from
// it): the geometry read from the file's header by the page's probe, every number with
// all its digits, the first lines (or, for a binary file, the leading text) of the file
// and the name of the new surface. The page accepts only once the header of its file
// has been read.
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

    // The Surfer 6 binary probe; it runs only while the format is that one.
    bool ReadDsbbHeader();
    bool IsHeaderRead() const { return m_bHeaderRead; }

    static constexpr int kMaxPreviewLines = 100;
    static constexpr int kMaxPreviewLineChars = 2000;
    static constexpr int kBinaryPreviewBytes = 1024;
    // The blank value the CPS-3 and ZMAP pages hand on: 1e30 in single precision.
    static constexpr double kSinglePrecisionBlank = double(1.0e30f);

protected slots:
    void slotXMinChanged();
    void slotYMinChanged();
    void slotXMaxChanged();
    void slotYMaxChanged();
    void slotXIncreaseChanged();
    void slotYIncreaseChanged();
    void slotXCellChanged();
    void slotYCellChanged();

protected:
    // Runs the probe this page has for its current format; false when it has none or
    // the probe fails.
    virtual bool RunHeaderProbe();
    // Fills the boxes from the header of the current file read in the given format and
    // previews the file; a failure shows the probe's message and empties the boxes.
    bool ReadGridHeader(int format);
    // Fills the parameter from the boxes; false, writing nothing, when it is not a
    // surface load parameter or the page does not accept.
    OvTaskSurfaceLoaderParam* FillParameter(OvTaskParameter* parameter);

    int m_nFormat = 0;

private:
    void previewFile(int format);

    QLineEdit* TxtObjName;
    OvSurfaceGeometryGroup* m_pGeometry;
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
