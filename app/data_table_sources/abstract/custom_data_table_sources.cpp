/*
 * Implements the list ordering. prepareSortKey works out once whether a key's text is Persian and
 * where its first letter sits in the alphabet text. comparePreparedSortKeys uses those two values
 * when both keys are Persian and falls back to natural order otherwise. compareSortKeys prepares
 * both keys again on every call.
 */
#include "data_table_sources/abstract/custom_data_table_sources.h"

#include "core/persian_text.h"

namespace {

// The 32 letters, each but the last followed by one blank.
const QString& persianAlphabet() {
  static const QString alphabet =
      QStringLiteral("ا ب پ ت ث ج چ ح خ د ذ ر ز ژ س ش ص ض ط ظ ع غ ف ق ک گ ل م ن و ه ی");
  return alphabet;
}

int naturalRank(const SortKey& key) {
  return static_cast<int>(key.index());
}

int compareNatural(const SortKey& a, const SortKey& b) {
  if (a.index() != b.index()) {
    // Variant index orders the kinds as nothing 0, integer 1, text 2, so nothing against a text
    // gives -2.
    return naturalRank(a) - naturalRank(b);
  }
  if (const auto* x = std::get_if<qint64>(&a)) {
    const qint64 y = std::get<qint64>(b);
    return *x < y ? -1 : (*x > y ? 1 : 0);
  }
  if (const auto* x = std::get_if<QString>(&a)) {
    return QString::compare(*x, std::get<QString>(b), Qt::CaseSensitive);
  }
  return 0;
}

}  // namespace

QString sortKeyText(const SortKey& key) {
  if (const auto* number = std::get_if<qint64>(&key)) {
    return QString::number(*number);
  }
  if (const auto* text = std::get_if<QString>(&key)) {
    return *text;
  }
  return QStringLiteral("null");
}

int persianAlphabetPosition(const QString& text) {
  if (text.isEmpty()) {
    return -1;
  }
  // The blanks put the letters at even indices: the first letter gives 0, the second 2. A first
  // character absent from the text gives -1.
  return static_cast<int>(persianAlphabet().indexOf(text.front()));
}

int compareSortKeys(const SortKey& a, const SortKey& b, bool ascending) {
  return comparePreparedSortKeys(prepareSortKey(a), prepareSortKey(b), ascending);
}

PreparedSortKey prepareSortKey(SortKey key) {
  PreparedSortKey prepared{std::move(key)};
  const QString text = sortKeyText(prepared.key);
  prepared.persian = PersianText::isPersian(text);
  prepared.alphabetPosition = persianAlphabetPosition(text);
  return prepared;
}

int comparePreparedSortKeys(const PreparedSortKey& a, const PreparedSortKey& b, bool ascending) {
  const PreparedSortKey& first = ascending ? a : b;
  const PreparedSortKey& second = ascending ? b : a;
  if (first.persian && second.persian) {
    // Two texts that start with the same letter compare equal here whatever follows, so the stable
    // sort keeps their earlier order.
    return first.alphabetPosition - second.alphabetPosition;
  }
  return compareNatural(first.key, second.key);
}
