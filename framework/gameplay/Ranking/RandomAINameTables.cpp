/*
 * Holds the built-in names as constant arrays, one or two per region, and joins them into fresh
 * vectors on request. General, Restricted and Region each pick a list of arrays and pass it to
 * JoinAINames, which appends them in the order given. The results are independent copies, so a
 * caller can shuffle, extend or clear its table without changing what the next call returns. The
 * order of arrays and of the names in them decides the dealing order until a shuffle.
 */
#include "framework/gameplay/Ranking/RandomAINameTables.h"

#include <initializer_list>

namespace MWGameplay
{
namespace
{
// clang-format off
constexpr std::string_view AI_NAMES_ANGLOPHONE[] = {
    "James", "John", "Robert", "Michael", "William", "David", "Richard", "Joseph",
    "Thomas", "Charles", "Daniel", "Matthew", "Anthony", "Mark", "Steven", "Paul",
    "Andrew", "Joshua", "Kevin", "Brian", "George", "Edward", "Ryan", "Jacob",
    "Gary", "Nicholas", "Eric", "Jonathan", "Justin", "Brandon", "Scott", "Benjamin",
    "Samuel", "Gregory", "Patrick", "Jack", "Dennis", "Tyler", "Aaron", "Henry",
    "Mary", "Jennifer", "Linda", "Susan", "Jessica", "Sarah", "Karen", "Nancy",
    "Lisa", "Betty", "Emily", "Ashley", "Donna", "Michelle", "Amanda", "Melissa",
    "Rebecca", "Laura", "Kimberly", "Amy", "Olivia", "Chloe",
};

// These entries are whole names, family name first. The strings are counted in bytes, not
// characters: in UTF-8 a two-character name here has a size() of 6, so size() must not be used as
// a display length.
constexpr std::string_view AI_NAMES_CHINESE_FIRST[] = {
    "王伟", "李芳", "张秀英", "刘敏", "陈静", "杨丽", "赵强", "黄磊",
    "周军", "吴洋", "徐勇", "孙艳", "胡杰", "朱娟", "高涛", "林明",
    "何超", "郭秀兰", "马霞", "罗平",
};

// This group is written in hiragana, and the second Japanese group in katakana, so a font for
// these names needs both scripts.
constexpr std::string_view AI_NAMES_JAPANESE_FIRST[] = {
    "はると", "ゆうと", "そうた", "ひなた", "さくら", "ゆい", "あおい", "めい",
    "りん", "かいと", "れん",
};

// With the groups before it taking 62 + 20 + 11 entries, this one starts at index 93 of the
// general table.
constexpr std::string_view AI_NAMES_KOREAN_FIRST[] = {
    "민준", "서준", "도윤", "예준", "시우", "하준", "지호", "서연",
    "서윤", "지우",
};

// Accented letters are written plain, as in "Joao" and "Goncalo". The order matters beyond
// dealing: the restricted table takes its names from the front of this array, so inserting or
// moving an entry there changes which names it holds.
constexpr std::string_view AI_NAMES_HISPANIC_LUSOPHONE[] = {
    "Alejandro", "Santiago", "Mateo", "Diego", "Javier", "Carlos", "Miguel", "Pablo",
    "Andres", "Fernando", "Rafael", "Jorge", "Alvaro", "Sergio", "Raul", "Ruben",
    "Adrian", "Ivan", "Hugo", "Marcos", "Gonzalo", "Ignacio", "Emilio", "Joaquin",
    "Ramon", "Tomas", "Esteban", "Felipe", "Rodrigo", "Vicente", "Mariano", "Julian",
    "Lucas", "Martin", "Nicolas", "Gabriel", "Bruno", "Thiago", "Joao", "Pedro",
    "Rui", "Tiago", "Duarte", "Goncalo", "Afonso", "Vasco", "Nuno", "Henrique",
    "Lucia", "Sofia", "Valentina", "Camila", "Isabella", "Martina", "Paula", "Daniela",
    "Carmen", "Elena", "Ines", "Beatriz", "Alba", "Noelia", "Rocio", "Pilar",
    "Marta", "Lorena", "Ximena", "Gabriela", "Mariana", "Fernanda", "Renata", "Catalina",
    "Luciana", "Florencia", "Agustina", "Milagros", "Jimena", "Abril", "Carolina", "Leticia",
    "Marisol", "Dolores", "Teresa", "Ana", "Rosa",
};

// Mostly given names without a family name, unlike the first Chinese group. One entry contains a
// space, so a name must not be split or cut at spaces.
constexpr std::string_view AI_NAMES_CHINESE_SECOND[] = {
    "郑刚", "桂英", "欧阳 娜娜", "建华", "晓东", "志强", "海燕", "玉兰",
    "文杰", "思远", "子涵", "雨桐", "浩然", "梓萱", "俊杰", "嘉怡",
    "宇轩", "欣怡", "博文", "一诺",
};

// Kept apart from the first Japanese group because the general table places them separately, at
// indices 82 and 208; Region joins the two into 22 names.
constexpr std::string_view AI_NAMES_JAPANESE_SECOND[] = {
    "タケシ", "ユキ", "ハナ", "ケンジ", "アキラ", "ミサキ", "ソラ", "ヒロシ",
    "ナオミ", "リク", "マコト",
};

// Follows the second Japanese group in the general table, from index 219 to 228.
constexpr std::string_view AI_NAMES_KOREAN_SECOND[] = {
    "하은", "민서", "지민", "수아", "윤서", "채원", "현우", "지훈",
    "은지", "태양",
};

// The first 156 entries are distinct. The last 70, from the second "Pierre" on, repeat every other
// name of the first 140, so "Pierre" stands at indices 0 and 156 here, or 229 and 385 of the
// general table. Removing one copy of a name halves how often it is dealt.
constexpr std::string_view AI_NAMES_EUROPEAN[] = {
    "Pierre", "Louis", "Antoine", "Julien", "Mathieu", "Olivier", "Laurent", "Francois",
    "Etienne", "Baptiste", "Remi", "Theo", "Clement", "Quentin", "Maxime", "Amelie",
    "Camille", "Claire", "Juliette", "Manon", "Margaux", "Elodie", "Celine", "Solene",
    "Lea", "Hans", "Klaus", "Jurgen", "Dieter", "Stefan", "Lukas", "Felix",
    "Jonas", "Leon", "Max", "Tobias", "Florian", "Moritz", "Anna", "Lena",
    "Hannah", "Mia", "Leonie", "Greta", "Johanna", "Marie", "Frieda", "Giulia",
    "Marco", "Luca", "Matteo", "Lorenzo", "Alessio", "Davide", "Simone", "Riccardo",
    "Giorgio", "Enzo", "Chiara", "Francesca", "Giorgia", "Alessia", "Sara", "Elisa",
    "Aurora", "Beatrice", "Noemi", "Bianca", "Lars", "Erik", "Nils", "Anders",
    "Magnus", "Sven", "Bjorn", "Henrik", "Oskar", "Linnea", "Astrid", "Freya",
    "Ingrid", "Sigrid", "Maja", "Elsa", "Saga", "Ivar", "Aino", "Eero",
    "Mikko", "Jussi", "Piotr", "Tomasz", "Krzysztof", "Pawel", "Marek", "Agnieszka",
    "Katarzyna", "Zofia", "Ewa", "Kasia", "Dmitri", "Sergei", "Alexei", "Nikolai",
    "Pavel", "Igor", "Oleg", "Yuri", "Natalia", "Olga", "Irina", "Tatiana",
    "Svetlana", "Vera", "Nadia", "Milan", "Jan", "Petr", "Ondrej", "Tereza",
    "Klara", "Dusan", "Goran", "Luka", "Marko", "Nikola", "Mila", "Dimitris",
    "Nikos", "Yannis", "Eleni", "Katerina", "Sotiris", "Liam", "Sean", "Ciaran",
    "Niamh", "Aoife", "Siobhan", "Declan", "Oisin", "Cormac", "Eamon", "Finn",
    "Rhys", "Gareth", "Dylan", "Cerys", "Bram", "Sem", "Daan", "Femke",
    "Lotte", "Sanne", "Joost", "Ilse", "Pierre", "Antoine", "Mathieu", "Laurent",
    "Etienne", "Remi", "Clement", "Maxime", "Camille", "Juliette", "Margaux", "Celine",
    "Lea", "Klaus", "Dieter", "Lukas", "Jonas", "Max", "Florian", "Anna",
    "Hannah", "Leonie", "Johanna", "Frieda", "Marco", "Matteo", "Alessio", "Simone",
    "Giorgio", "Chiara", "Giorgia", "Sara", "Aurora", "Noemi", "Lars", "Nils",
    "Magnus", "Bjorn", "Oskar", "Astrid", "Ingrid", "Maja", "Saga", "Aino",
    "Mikko", "Piotr", "Krzysztof", "Marek", "Katarzyna", "Ewa", "Dmitri", "Alexei",
    "Pavel", "Oleg", "Natalia", "Irina", "Svetlana", "Nadia", "Jan", "Ondrej",
    "Klara", "Goran", "Marko", "Mila", "Nikos", "Eleni", "Sotiris", "Sean",
    "Niamh", "Siobhan",
};

// Repeats the first English name, so the restricted table has "James" at both index 0 and index
// 131.
constexpr std::string_view AI_NAMES_RESTRICTED_EXTRA[] = {
    "James",
};
// clang-format on

// How many Spanish and Portuguese names follow the English ones in the restricted table.
constexpr size_t AI_NAMES_RESTRICTED_HISPANIC_COUNT = 69;

void AppendAINames(std::vector<std::string>& table, std::span<const std::string_view> names)
{
    // Each std::string is built straight from its string_view, which copies the characters.
    table.insert(table.end(), names.begin(), names.end());
}

std::vector<std::string> JoinAINames(std::initializer_list<std::span<const std::string_view>> groups)
{
    // Spans only point at their arrays; that is fine here because the arrays are static and the
    // names are copied before the return.
    std::vector<std::string> table;
    for (std::span<const std::string_view> group : groups)
        AppendAINames(table, group);
    return table;
}
} // namespace

std::vector<std::string> RandomAINameTables::General()
{
    // The first and second groups of a region are not adjacent here: the Spanish and Portuguese
    // names stand between them.
    return JoinAINames({AI_NAMES_ANGLOPHONE, AI_NAMES_CHINESE_FIRST, AI_NAMES_JAPANESE_FIRST,
                        AI_NAMES_KOREAN_FIRST, AI_NAMES_HISPANIC_LUSOPHONE, AI_NAMES_CHINESE_SECOND,
                        AI_NAMES_JAPANESE_SECOND, AI_NAMES_KOREAN_SECOND, AI_NAMES_EUROPEAN});
}

std::vector<std::string> RandomAINameTables::Restricted()
{
    const std::span<const std::string_view> hispanic(AI_NAMES_HISPANIC_LUSOPHONE);
    // Gives 62 + 69 + 1 = 132 entries; the 69 end at "Mariana", and "Fernanda" is the first left
    // out. first() requires a count no larger than the span, so the Spanish and Portuguese array
    // must keep at least 69 names.
    return JoinAINames(
        {AI_NAMES_ANGLOPHONE, hispanic.first(AI_NAMES_RESTRICTED_HISPANIC_COUNT), AI_NAMES_RESTRICTED_EXTRA});
}

std::vector<std::string> RandomAINameTables::Region(AINameRegion region)
{
    // There is no default label, so a compiler that checks enum switches can point out a region
    // added without a case. A new region goes before COUNT, which sizes the manager's arrays.
    switch (region)
    {
    case AINameRegion::ANGLOPHONE:
        return JoinAINames({AI_NAMES_ANGLOPHONE});
    case AINameRegion::CHINESE:
        return JoinAINames({AI_NAMES_CHINESE_FIRST, AI_NAMES_CHINESE_SECOND});
    case AINameRegion::JAPANESE:
        return JoinAINames({AI_NAMES_JAPANESE_FIRST, AI_NAMES_JAPANESE_SECOND});
    case AINameRegion::KOREAN:
        return JoinAINames({AI_NAMES_KOREAN_FIRST, AI_NAMES_KOREAN_SECOND});
    case AINameRegion::HISPANIC_LUSOPHONE:
        return JoinAINames({AI_NAMES_HISPANIC_LUSOPHONE});
    case AINameRegion::EUROPEAN:
        return JoinAINames({AI_NAMES_EUROPEAN});
    // COUNT is a size, not a region, and leaves the switch for the same empty result as a value
    // outside the enumeration.
    case AINameRegion::COUNT:
        break;
    }
    return {};
}

} // namespace MWGameplay
