// A real OpenGL window for suites that check GL state and pixels (Xvfb under CTest).
#pragma once

#include "platform/draw2d.h"
#include "platform/window.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

class GLWindowTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        UseOpenGLBackend();
        opened_ = Graphics(300, 500) == 1;
    }
    // The window stays open until the process ends: closing it unloads the GL driver, and the
    // few blocks the driver keeps to the end could then not be named in the leak report.

    void SetUp() override {
        ASSERT_TRUE(opened_) << "no OpenGL window (is there a display?)";
        ResetDrawState();
        glDisable(GL_LINE_SMOOTH);
        glPolygonMode(GL_FRONT_AND_BACK, GL_FILL);
        glLineWidth(1.0f);
    }

    // Paints the whole back buffer one colour, opaque.
    static void clearTo(int r, int g, int b) {
        SetBlend(SOLIDBLEND);
        SetColor(r, g, b);
        DrawRect(0, 0, 300, 500);
    }

    static bool isEnabled(GLenum cap) { return glIsEnabled(cap) == GL_TRUE; }

  private:
    static inline bool opened_ = false;
};
