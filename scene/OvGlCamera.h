#pragma once

// The viewing state of one GL view: aim point and distance, rotation, pan, per-axis
// scale and projection. It turns that state into the model-view transform and screen
// motion into scene motion. Not persisted: a reopened view starts from the defaults.
class OvGlCamera
{
public:
    OvGlCamera();
    virtual ~OvGlCamera();
    OvGlCamera(const OvGlCamera& other) = default;
    OvGlCamera& operator=(const OvGlCamera& other) = default;

    int* GetViewPort() { return m_viewPort; }
    double* GetRotateMatrix() { return m_rotateMatrix; }
    double* GetModelViewMatrix() { return m_modelViewMatrix; }
    double* GetProjectMatrix() { return m_projectMatrix; }
    const double* GetModelViewMatrix() const { return m_modelViewMatrix; }

    void SetRadius(double radius) { m_dRadius = radius; }
    double GetRadius() const { return m_dRadius; }
    void SetXScale(double s) { m_scale[0] = s; }
    void SetYScale(double s) { m_scale[1] = s; }
    void SetZScale(double s) { m_scale[2] = s; }
    double GetXScale() const { return m_scale[0]; }
    double GetYScale() const { return m_scale[1]; }
    double GetZScale() const { return m_scale[2]; }
    void SetScale(double x, double y, double z);
    void SetXTranslation(double t) { m_translation[0] = t; }
    void SetYTranslation(double t) { m_translation[1] = t; }
    void SetZTranslation(double t) { m_translation[2] = t; }
    double GetXTranslation() const { return m_translation[0]; }
    double GetYTranslation() const { return m_translation[1]; }
    double GetZTranslation() const { return m_translation[2]; }
    void SetFovy(double fovy) { m_dFovy = fovy; }
    double GetFovy() const { return m_dFovy; }
    void SetPerspective(double zNear, double zFar);
    void GetPerspective(double& zNear, double& zFar) const;
    void SetAimAt(double x, double y, double z);
    void GetAimAt(double& x, double& y, double& z) const;
    // In the order of glOrtho.
    void SetOrthoRange(double left, double right, double bottom, double top, double zNear, double zFar);
    void GetOrthoRange(double& left, double& right, double& bottom, double& top, double& zNear, double& zFar) const;
    void SetViewPort(int x, int y, int width, int height);
    void GetLookingDirection(double& x, double& y, double& z) const;
    void GetUpDirection(double& x, double& y, double& z) const;
    // Copies 16 values; null is ignored.
    void SetRotateMatrix(const double* matrix);
    bool IsOrtho() const { return m_bOrtho; }

    // Viewport width / height; 1 for an empty viewport.
    double GetAspect() const;
    // The scene length one pixel of viewport height covers at the aim point; 0 for an empty viewport.
    double GetPixelLength() const;
    // Switch projection keeping the visible size; each is a no-op in its own state.
    void SetPerspective();
    void SetOrtho();
    // Multiplies the current GL matrix by the camera's model-view transform and keeps the
    // product, computed in double precision, so scenes far from the origin stay exact.
    void LookAt();
    void Zoom(double factor);
    // Pans so that the point under (x0, y0) moves to (x1, y1); screen y grows downwards.
    void MoveScene(int x0, int y0, int x1, int y1);
    void Copy(const OvGlCamera& other);

    // out = a × b for column-major 4 × 4 matrices; out may be a or b.
    static void MultMatrix(const double* a, const double* b, double* out);
    // The camera's transform alone (as if the current matrix were the identity).
    void ComputeModelView(double* out) const;

private:
    bool m_bOrtho = false;
    double m_aim[3] = {0, 0, 0};
    double m_dRadius = 1;
    double m_rotateMatrix[16];
    int m_viewPort[4];
    double m_modelViewMatrix[16];
    double m_projectMatrix[16];
    double m_scale[3] = {1, 1, 1};
    // left, right, top, bottom, near, far
    double m_orthoRange[6] = {-10, 10, -10, 10, 0, 10};
    double m_dFovy = 60;
    double m_dPerspectiveNear = 0;
    double m_dPerspectiveFar = 1000;
    double m_lookingDirection[3] = {0, 0, -1};
    double m_translation[3] = {0, 0, 0};
};
