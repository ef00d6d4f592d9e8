// One text field of every record of a file as the file holds it now, in the order of a key.
#pragma once

#include "data/Dictionary.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

template <class Rec, class Field>
std::vector<std::string> storedTexts(std::string_view key, Field Rec::*field) {
    std::vector<std::string> stored;
    auto& files = Access<Rec>();
    EXPECT_EQ(files.setOrder(key), store::Status::Ok);
    while (files.next() == store::Status::Ok)
        stored.push_back((files.record().*field).str());
    return stored;
}
