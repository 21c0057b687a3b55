#pragma once

namespace documents {

// Kinds of a search of ISTPParser, numbered as the station applications number
// them. This program reads form values (trValue) and element texts (trText);
// the other kinds are accepted by ISTPParser::addFind but find nothing.
enum TypRetezce {
    trValue = 0,
    trText = 1,
    trSelect = 2,
    trRadioButton = 3,
    trTable = 4,
    trISTP_TKListInspections = 5,
    trFavIcon = 6,
};

} // namespace documents
