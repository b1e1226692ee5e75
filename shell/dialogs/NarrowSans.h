// SPDX-FileCopyrightText: 2026 The tavorin clock developers
// SPDX-License-Identifier: MIT

#pragma once

#include <QString>

namespace tavorin {

// The family the English Setup dialog is set in. The desktop's usual sans (DejaVu Sans) is too
// wide for the English captions at the dialog's sizes; a narrow sans from Debian's packages
// (fonts-liberation) fits them, a condensed one nearly does, and failing both the desktop's own
// sans is used (the dialog then makes room for the wider texts).
QString NarrowSansFamily();

}  // namespace tavorin
