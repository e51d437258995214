/*
 * Groups the interface's fixed resources into five plain structs, each reached through a static
 * accessor that returns a const reference. Callers read fields such as `R::strings().search` and
 * cannot change them, and `texts` turns a list of pointers to Strings members into a QStringList.
 * R itself cannot be constructed; it only scopes these tables.
 */
#pragma once

#include <QString>
#include <QStringList>
#include <initializer_list>

// The fixed resources of the user interface: texts, form sizes and asset names.
// Each table is built on first use and never changes afterwards.
class R {
 public:
  // Each field is one text the pages show. A new text needs a field here and a value in the table
  // that strings() builds; `texts` can then name it as `&R::Strings::field`, and the compiler
  // rejects a name that is not a field.
  struct Strings {
    QString appTitle;                      // 1
    QString editProfile;                   // 2
    QString exitApp;                       // 3
    QString annualTradingLevels;           // 4
    QString legalDeductions;               // 5
    QString prepayments;                   // 6
    QString warranties;                    // 7
    QString contracts;                     // 8
    QString credits;                       // 9
    QString accounts;                      // 10
    QString contractDocuments;             // 11
    QString consumableMaterials;           // 12
    QString wages;                         // 13
    QString users;                         // 14
    QString formModels;                    // 15
    QString offices;                       // 16
    QString buildings;                     // 17
    QString cities;                        // 18
    QString circulars;                     // 19
    QString baseInformation;               // 20
    QString activity;                      // 21
    QString calculationOperations;         // 22
    QString reporting;                     // 23
    QString search;                        // 24
    // Named deleteText because `delete` is a C++ keyword.
    QString deleteText;                    // 25
    QString add;                           // 26
    QString submit;                        // 27
    QString edit;                          // 28
    QString selectSeveral;                 // 29
    QString deleteQuestion;                // 30
    QString registeredSuccessfully;        // 31
    QString deletedSuccessfully;           // 32
    QString editedSuccessfully;            // 33
    QString nothingSelected;               // 34
    QString fillEmptyField;                // 35
    QString id;                            // 36
    QString name;                          // 37
    QString back;                          // 38
    QString cityName;                      // 39
    QString large;                         // 40
    QString medium;                        // 41
    QString small;                         // 42
    QString tradingLevel;                  // 43
    QString year;                          // 44
    QString millionRials;                  // 45
    QString level;                         // 46
    QString millionRialsCeiling;           // 47
    QString millionRialsFloor;             // 48
    QString amountMillionRials;            // 49
    QString contractorBased;               // 50
    QString contractual;                   // 51
    QString inTrust;                       // 52
    QString lumpSum;                       // 53
    QString priceList;                     // 54
    QString invoiced;                      // 55
    QString materials;                     // 56
    QString wageBased;                     // 57
    QString naturalPerson;                 // 58
    QString legalPerson;                   // 59
    QString kavira;                        // 60
    QString kaviraBased;                   // 61
    QString developmental;                 // 62
    QString nonDevelopmental;              // 63
    QString provincial;                    // 64
    QString current;                       // 65
    QString acquisition;                   // 66
    QString organizing;                    // 67
    QString side;                          // 68
    QString treasuryBonds;                 // 69
    QString resourceServices;              // 70
    QString otherResources;                // 71
    QString project;                       // 72
    QString consultant;                    // 73
    QString supervisory;                   // 74
    QString type;                          // 75
    QString bank;                          // 76
    QString accountNumber;                 // 77
    QString number;                        // 78
    QString date;                          // 79
    QString unit;                          // 80
    QString rank;                          // 81
    QString totalPrice;                    // 82
    QString firstType;                     // 83
    QString secondType;                    // 84
    QString thirdType;                     // 85
    QString supplyPlace;                   // 86
    QString group;                         // 87
    QString usage;                         // 88
    QString creditType;                    // 89
    QString bossName;                      // 90
    QString contractTitle;                 // 91
    QString firstName;                     // 92
    QString lastName;                      // 93
    QString personnelNumber;               // 94
    QString username;                      // 95
    QString password;                      // 96
    QString price;                         // 97
    QString userAdmins;                    // 98
    QString buildingName;                  // 99
    QString materialName;                  // 100
    QString warrantyName;                  // 101
    QString content;                       // 102
    QString invalidDate;                   // 103
    QString officeName;                    // 104
    QString registerDateHint;              // 105
    QString dateHint;                      // 106
    QString post;                          // 107
    QString accountType;                   // 108
    QString branchCode;                    // 109
    QString branchName;                    // 110
    QString shebaNumber;                   // 111
    QString ownerName;                     // 112
    QString nationalId;                    // 113
    QString companyName;                   // 114
    QString companyRegisterCode;           // 115
    QString firstInstallmentPercent;       // 116
    QString secondInstallmentPercent;      // 117
    QString thirdInstallmentPercent;       // 118
    QString contractType;                  // 119
    QString creditsType;                   // 120
    QString employerShareInsurance;        // 121
    QString contractorShareInsurance;      // 122
    QString valueAddedTax;                 // 123
    QString goodPerformance;               // 124
    QString prepaymentDepreciationAmount;  // 125
    QString prepaymentAmount;              // 126
    QString circularName;                  // 127
    QString issuanceAuthority;             // 128
    QString chooseFile;                    // 129
    QString uploadFile;                    // 130
    QString openFile;                      // 131
    QString deleteFile;                    // 132
    QString openFolder;                    // 133
    QString fileNotFound;                  // 134
    QString percentAmount;                 // 135
    QString login;                         // 136
    QString registerAdmin;                 // 137
    QString signUp;                        // 138
    QString atLeast8Characters;            // 139
    QString mustBeEnglish;                 // 140
    QString mustNotHaveSpaces;             // 141
    QString somethingWentWrong;            // 142
    QString usernameNotFound;              // 143
    QString wrongPassword;                 // 144
    QString permissions;                   // 145
    QString read;                          // 146
    QString write;                         // 147
    QString accessDenied;                  // 148
  };

  // Unlike the other tables, Sizes carries its values as default member initialisers, so a
  // default-constructed Sizes already holds them.
  struct Sizes {
    double formFieldWidth = 250.0;
    double formRowSpacing = 50.0;
    double formFieldSpacing = 40.0;
  };

  // Each string names an asset rather than holding its content. If such a name reaches SvgIcon or
  // LottieView and the file cannot be read, the widget only logs a warning and draws nothing.
  struct Images {
    QString monitorImage;
    QString logo;
  };

  struct Icons {
    QString profile;
    QString littleArrow;
  };

  // The names here must point at JSON animations in the form LottieView's assetName takes.
  struct Animations {
    QString remove;
    QString accessDenied;
  };

  // Callers may keep the returned reference instead of copying the table.
  static const Strings& strings();
  static const Sizes& size();
  static const Images& images();
  static const Icons& icons();
  static const Animations& animations();

  // A new list of the named texts, in the order given.
  static QStringList texts(std::initializer_list<QString Strings::*> fields);

  // No instances: R is only a scope for the tables and their accessors.
  R() = delete;
};
