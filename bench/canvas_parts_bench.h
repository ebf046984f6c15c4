// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Registers the benchmarks of the canvas operations a repaint is made of:
// SolidFill, HatchFill, FramedRectangle, CardBack, CardFace, Stretch and
// Caption, at the card sizes of a 1032 and a 3840 pixel wide window.
void RegisterCanvasParts();
