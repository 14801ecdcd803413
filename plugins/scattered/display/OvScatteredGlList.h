#pragma once

class OvGlBuilder;

// Compiles one display list for a builder. Vertices are sent relative to a local origin
// that the list translates back, so far coordinates (UTM metres) keep their precision
// in the list's single-precision storage.
class OvScatteredGlList
{
public:
    OvScatteredGlList(double originX, double originY, double originZ);
    // Ends the list and hands it to the builder, which deletes its previous list.
    void Finish(OvGlBuilder& builder);

    void Vertex(double x, double y, double z) const;

private:
    unsigned int m_nList = 0;
    double m_origin[3];
};
