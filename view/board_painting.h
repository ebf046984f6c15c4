// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "view/card_drawing.h"

#include <cstdint>

// Size in points of the two player captions.
constexpr std::int32_t CaptionFontSize = 14;

// Both captions at CaptionFontSize, the player to move in yellow, the other in
// gray. Sets the font's size and colour; does not touch the brush, so the
// caption background follows the last drawing.
void DrawPlayerLabels(const TBoardView& view);

// Expects the view's layout to be that of this paint and the area to be painted
// erased to the window's background. Draws every face-down card, the faces of
// the turn, the captions, then both stacks of won pairs; the record and the
// layout stay as they are.
void PaintBoard(const TBoardView& view);
