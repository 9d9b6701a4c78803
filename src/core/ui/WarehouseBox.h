#pragma once

// The warehouse box of the document forms: an empty first entry, then every warehouse of the year's
// warehouse table as "code - name", marked when it controls stock; the item data is the code.

class QComboBox;

void LoadWarehouseBox(QComboBox* box);
