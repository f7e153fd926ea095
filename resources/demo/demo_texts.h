#pragma once

#include <array>
#include <string_view>

// The names a demo database is made of, in one language. Both demo databases
// have the same structure; only the names, the currencies and the amounts'
// scale differ.
struct TDemoTexts {
  std::u16string_view mainCurrency;    // three-letter code
  std::u16string_view secondCurrency;  // the currency of the foreign account
  double scale;                        // main-currency amounts are the English ones times this
  double secondPerMain;                // a unit of the main currency in the second currency
  // The other currencies a new database shows (beside the main and the
  // second one), each with a unit of the main currency in it; an empty code
  // is no currency.
  struct TRate {
    std::u16string_view code;
    double perMain = 0.0;
  };
  std::array<TRate, 2> otherRates;
  // The names of the currencies the database shows, in the demo's language,
  // by code; a currency not named keeps its built-in English name.
  struct TCurrencyName {
    std::u16string_view code;
    std::u16string_view name;
  };
  std::array<TCurrencyName, 4> currencyNames;

  std::array<std::u16string_view, 3> customFields;
  // Groups: cash, banks, cards.
  std::array<std::u16string_view, 3> groups;
  // Accounts: wallet, checking, savings, foreign, credit card.
  std::array<std::u16string_view, 5> accounts;
  std::u16string_view foreignAccountComment;

  // Expense categories, each a parent and its children.
  std::u16string_view food, groceries, restaurants, coffee;
  std::u16string_view home, rent, utilities, internet, household;
  std::u16string_view transport, fuel, publicTransport, carService;
  std::u16string_view health, pharmacy, doctor;
  std::u16string_view leisure, cinema, books, travel;
  std::u16string_view clothes, gifts, loanInterest;
  // Income categories.
  std::u16string_view salary, bonus, interest, otherIncome;

  // Payees: supermarket, energy company, landlord, employer, gas station,
  // pharmacy, bookshop, cafe, bank, internet provider.
  std::array<std::u16string_view, 10> payees;
  // Family members.
  std::array<std::u16string_view, 3> family;
  // Projects: vacation, renovation.
  std::array<std::u16string_view, 2> projects;
  // Tags: business, tax deductible, shared.
  std::array<std::u16string_view, 3> tags;
  // Event categories: appointments, household.
  std::array<std::u16string_view, 2> eventCategories;

  // Descriptions of transactions.
  std::u16string_view dSalary, dBonus, dRent, dElectricity, dInternet, dGroceries, dLunch, dDinner,
      dCoffee, dFuel, dPass, dPharmacy, dDoctor, dCinema, dBooks, dClothes, dGift, dSavings, dCash,
      dExchange, dCardPayment, dInterest, dShopping, dHotel, dMuseum, dCarService, dLoanRepayment,
      dLoan, dHousehold, dRenovation;
  std::u16string_view shoppingComment;

  // The loan, the budgets, the events and tasks.
  std::u16string_view loanName, loanComment;
  std::u16string_view budgetFood, budgetLeisure, budgetSavings;
  std::u16string_view eDentist, eDentistComment, ePassport, eTaxReturn, eCallBank, eBirthday,
      eInsurance, eMeterReading;
};

extern const TDemoTexts kEnglishDemo;
extern const TDemoTexts kRussianDemo;
