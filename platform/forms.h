// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Forms: top-level windows whose client area is a retained surface. Plain types;
// the Qt widgets behind them live in platform/qt/.

#include "platform/canvas.h"
#include "platform/classes.h"
#include "platform/colors.h"
#include "platform/fonts.h"
#include "platform/menus.h"

#include <cstdint>
#include <memory>
#include <string>

struct TFormBindings;

// A top-level window whose client area is a retained surface drawn on through
// Canvas(). Geometry is the outer frame, except the Client values.
class TCustomForm : public TComponent {
public:
  explicit TCustomForm(TComponent* owner);
  ~TCustomForm() override;

  std::int32_t Left() const;
  std::int32_t Top() const;
  std::int32_t Width() const;
  std::int32_t Height() const;
  void SetLeft(std::int32_t left);
  void SetTop(std::int32_t top);
  void SetWidth(std::int32_t width);
  void SetHeight(std::int32_t height);
  // All four at once: one move and one resize.
  void SetBounds(std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);
  std::int32_t ClientWidth() const;
  std::int32_t ClientHeight() const;
  void SetClientWidth(std::int32_t width);
  void SetClientHeight(std::int32_t height);

  std::string Caption() const;
  void SetCaption(const std::string& caption);
  // The colour in which a full repaint erases the client area.
  TColor Color() const { return color_; }
  void SetColor(TColor color) { color_ = color; }
  const TFont& Font() const { return font_; }
  // Also becomes the canvas's font.
  void SetFont(const TFont& font);
  TMainMenu* Menu() const { return menu_; }
  void SetMenu(TMainMenu* menu);
  TWindowState WindowState() const;
  void SetWindowState(TWindowState state);
  // Before the form is complete, setting it only notes the wish.
  bool Visible() const;
  void SetVisible(bool visible);
  void Show();
  void Hide();

  TCanvas& Canvas() { return canvas_; }

  TNotifyEvent OnPaint;
  TNotifyEvent OnResize;
  TMouseEvent OnMouseDown;
  TCloseEvent OnClose;

  // The close sequence: action preset caHide, OnClose; then, unless caNone, the
  // main form terminates the application and any other form hides.
  void Close();
  // Erase in Color and OnPaint, after the running handler has returned; several
  // requests before that make one paint.
  void Invalidate();

  struct Impl;
  Impl& Native() { return *impl_; }

private:
  friend class TApplication;
  friend class TMainMenu;
  friend class TMenuItem;
  void RebuildMenuBar();
  friend void ReadFormResource(TCustomForm&, const std::string&, const TFormBindings&);

  std::unique_ptr<TSurface> surface_;
  TCanvas canvas_;
  std::unique_ptr<Impl> impl_;
  TColor color_ = RGBColor(240, 240, 240);
  TFont font_;
  TMainMenu* menu_ = nullptr;
  TWindowState windowState_ = wsNormal;
  bool visibleNoted_ = false;
  bool loading_ = false;
};

class TForm : public TCustomForm {
public:
  using TCustomForm::TCustomForm;
};
