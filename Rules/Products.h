#pragma once

#include <array>
#include <string_view>

namespace vorpa::rules {

enum class ProductKind { Package, FirstPurchase, Deal, ChipPlan, JackpotRespin, DailyBonusRespin };

/// Something that the store sells and the server credits.
struct ProductEntry {
    std::string_view name;  ///< What the game asks the store for.
    std::string_view id;    ///< The store's id, which a receipt names.
    ProductKind kind;
    int priceCents;
    std::string_view title;
    std::string_view otherItemCode = {};  ///< Two ids are not spelt like the server's item codes.

    constexpr std::string_view itemCode() const { return otherItemCode.empty() ? id : otherItemCode; }
};

// clang-format off
inline constexpr auto kProducts = std::to_array<ProductEntry>({
    {"Mini_Package", "1.99_usd_package", ProductKind::Package, 199, "Mini Package"},
    {"Advanced_Package", "4.99_usd_packagee", ProductKind::Package, 499, "Advanced Package", "4.99_usd_package"},
    {"Deluxe_Package", "9.99_usd_package", ProductKind::Package, 999, "Deluxe Package"},
    {"Premium_Package", "19.99_usd_package", ProductKind::Package, 1999, "Premium Package"},
    {"Pro_Package", "49.99_usd_package", ProductKind::Package, 4999, "Pro Package"},
    {"High_Roller_Package", "99.99_usd_package", ProductKind::Package, 9999, "High Roller Package"},
    {"First_Purchase_Package", "2.99_usd_first_purchase", ProductKind::FirstPurchase, 299, "First Purchase Package"},
    {"Amazing_Advanced_Package", "4.99_amazing_deal_just_for_you", ProductKind::Deal, 499, "Amazing Advanced Deal",
     "4.99_usd_amazing_deal_just_for_you"},
    {"Amazing_Deluxe_Package", "9.99_usd_amazing_deal_just_for_you", ProductKind::Deal, 999, "Amazing Deluxe Deal"},
    {"Amazing_Premium_Package", "19.99_usd_amazing_deal_just_for_you", ProductKind::Deal, 1999, "Amazing Premium Deal"},
    {"Amazing_Pro_Package", "49.99_usd_amazing_deal_just_for_you", ProductKind::Deal, 4999, "Amazing Pro Deal"},
    {"Amazing_High_Roller_Package", "99.99_usd_amazing_deal_just_for_you", ProductKind::Deal, 9999,
     "Amazing High Roller Deal"},
    {"Deluxe_Chip_Plan", "5.99_usd_chip_plan", ProductKind::ChipPlan, 599, "Deluxe Chip Plan"},
    {"Deluxe_Chip_Plan_Special", "3.99_usd_chip_plan", ProductKind::ChipPlan, 399, "Deluxe Chip Plan (on sale)"},
    {"Pro_Chip_Plan", "34.99_usd_chip_plan", ProductKind::ChipPlan, 3499, "Pro Chip Plan"},
    {"Pro_Chip_Plan_Special", "24.99_usd_chip_plan", ProductKind::ChipPlan, 2499, "Pro Chip Plan (on sale)"},
    {"Vorpa_Jackpot_Wheel_Respin", "1.99_usd_jackpot_respin", ProductKind::JackpotRespin, 199, "Jackpot Wheel Spin"},
    {"Vorpa_Bonus_Wheel_Respin", "0.99_usd_bonus_respin", ProductKind::DailyBonusRespin, 99, "Bonus Wheel Spin"},
});
// clang-format on

/// The product with this `name` or this `id`, as in `findProduct(&ProductEntry::id, id)`; null if there is none.
constexpr const ProductEntry* findProduct(std::string_view ProductEntry::*field, std::string_view value) {
    for (const ProductEntry& product : kProducts) {
        if (product.*field == value) return &product;
    }
    return nullptr;
}

}  // namespace vorpa::rules
