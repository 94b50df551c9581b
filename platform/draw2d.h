// 2D drawing: state that stays as last set, and primitives drawn with it by the active backend.
#pragma once

#include "platform/image.h"
#include "platform/pixmap.h"

#include <memory>
#include <string>

// Blend modes.
constexpr int MASKBLEND = 1;
constexpr int SOLIDBLEND = 2;
constexpr int ALPHABLEND = 3;
constexpr int LIGHTBLEND = 4;
constexpr int SHADEBLEND = 5;

void SetColor(int r, int g, int b);
void GetColor(int& r, int& g, int& b);
void SetAlpha(double alpha);
double GetAlpha();
void SetBlend(int mode);
int GetBlend();
void SetScale(double sx, double sy);
void GetScale(double& sx, double& sy);
void SetLineWidth(double width);
double GetLineWidth();

// Puts the drawing state back to its start values (colour white, alpha 1, solid blend,
// scale 1, line width 1); for tests.
void ResetDrawState();

void DrawRect(double x, double y, double w, double h);
void DrawOval(double x, double y, double w, double h);
void DrawLine(double x1, double y1, double x2, double y2);
void Plot(double x, double y);
void DrawImage(const std::shared_ptr<TImage>& image, double x, double y, int frame = 0);
void DrawText(const std::string& text, double x, double y);
int TextWidth(const std::string& text);
int TextHeight(const std::string& text);

// Call before changing OpenGL state directly: everything drawn so far comes out in the state
// that holds now, whatever is set afterwards (drawing may be batched).
void FlushDrawing();

// The block of the back buffer as 8-bit RGBA, top row first; nullptr for an empty block.
std::shared_ptr<TPixmap> GrabPixmap(int x, int y, int w, int h);
