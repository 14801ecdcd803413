#pragma once

#include "OvPagePropertiesBase.h"

#include <memory>
#include <vector>

class OvTextureSurfaceImage;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The "Texture" page of a texture surface: the images draped over it, each with its
// rectangle in map coordinates. It edits copies; applying writes them to the surface's
// info, whose images the texture builder then drapes.
class OvPageTextureSurface : public OvPagePropertiesBase
{
    Q_OBJECT

public:
    explicit OvPageTextureSurface(QWidget* parent = nullptr);
    ~OvPageTextureSurface() override;

    // Every image listed once unless repeats are allowed, and no two overlapping; an
    // empty list passes with a warning.
    bool CheckParameterValid() const override;
    void RefreshPages() override;
    bool GetProperties(OvObjNode* node) override;

    // Adds the image file over the whole surface; false, with a warning, when it is no image.
    bool AddImageFile(const QString& fileName);
    int GetImageCount() const { return int(m_vecImages.size()); }
    const OvTextureSurfaceImage* GetImage(int row) const;

protected slots:
    void slotCurrentImageChanged();
    void slotAddImage();
    void slotEraseImage();
    void slotClearItems();
    void slotXMinEdited();
    void slotYMinEdited();
    void slotXMaxEdited();
    void slotYMaxEdited();

private:
    void appendRow(const QString& fileName);
    // The image of the current row, or null.
    OvTextureSurfaceImage* currentImage() const;
    void setCorner(QLineEdit* box, int corner);

    std::vector<std::unique_ptr<OvTextureSurfaceImage>> m_vecImages;
    QTableWidget* tableWidget;
    QCheckBox* ChkEnableRepeat;
    QPushButton* BtnAdd;
    QPushButton* BtnErase;
    QPushButton* BtnClear;
    QLabel* LabImgPreview;
    QLineEdit* TxtXMin;
    QLineEdit* TxtYMin;
    QLineEdit* TxtXMax;
    QLineEdit* TxtYMax;
    QLabel* LabTexturePreview;
};
