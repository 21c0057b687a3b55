#pragma once

#include "payments/KestrelConfiguration.h"
#include "db/schema/UctenkyTerminal.h"

namespace payments {

// The settings of a supplier's terminal row as a configuration record; the
// fields that the row does not hold (ConfigFilePath) come from base.
KestrelConfiguration configurationFromRow(const db::schema::UctenkyTerminal& row, KestrelConfiguration base = {});

// The record's settings written into a terminal row; the columns that the
// record does not hold (id, useTerminal, the running totals) come from base.
db::schema::UctenkyTerminal rowFromConfiguration(const KestrelConfiguration& config, db::schema::UctenkyTerminal base = {});

// The file's code page (1, 2, 3, 5) and its position in the settings page's
// list (0 to 3). An unknown position gives 0 (as an unknown file value does);
// an unknown code page gives the position of 2, the value the file would get.
std::int16_t codePageFromPosition(int position);
int positionFromCodePage(int codePage);

} // namespace payments
