// SPDX-FileCopyrightText: 2026 The Zwikko developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// The current folder, the program's own file, and the parts of a path.

#include <string>

// Makes folder the process's current folder; on failure does nothing and says nothing.
void ChDir(const std::string& folder);

// Makes folder the process's current folder; false when it cannot, the old
// one staying current.
bool SetCurrentDir(const std::string& folder);

// True when the entries of folder can be listed.
bool DirectoryReadable(const std::string& folder);

// The full path of the running program's file, from the operating system.
std::string ProgramFilePath();

// Splits a path into its drive part (empty: there are no drive letters here)
// and its folder part (up to and including the last '/', or empty).
void SplitPath(const std::string& path, std::string& drive, std::string& folder);
