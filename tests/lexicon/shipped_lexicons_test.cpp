// The shipped lexicons: named in their own language, everyday words in, names and short forms out.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "lexicon/language_menu.h"
#include "lexicon/lexicon_fixture.h"
#include "lexicon/lexicon_store.h"
#include "rules/cp437.h"

namespace {

bool Word(const char* utf8) {
  CountedString<255> word;
  word.Assign(Utf8ToCp437(utf8));
  return IsWord(TestLexicon, word);
}

struct ShippedWords {
  const char* file;
  std::vector<const char*> words;
  std::vector<const char*> notWords;
};

}  // namespace

class ShippedLexiconTest : public LexiconTest {
 protected:
  // Runs check on every shipped lexicon that was built, loaded, with the file's bytes.
  void ForEachShipped(const std::function<void(const std::string& bytes)>& check) {
    int checked = 0;
    for (const auto& entry : std::filesystem::directory_iterator(TALMERO_GAME_DIR)) {
      const std::string name = entry.path().filename().string();
      if (!name.starts_with("TAL") || !name.ends_with(".LEX")) continue;
      ++checked;
      directory.CopyGameFile(name);
      const std::string bytes = ReadFileText(entry.path());
      EXPECT_EQ(LoadAndCheck(name, [&] { check(bytes); }), 0) << name;
      std::filesystem::remove(directory / name);
    }
    if (checked == 0) GTEST_SKIP() << "no shipped lexicon was built";
  }

  // Loads each built file and asks IsWord for its words; how many files were built.
  int CheckShipped(const std::vector<ShippedWords>& lists) {
    int checked = 0;
    for (const ShippedWords& list : lists) {
      const std::filesystem::path shipped = std::filesystem::path(TALMERO_GAME_DIR) / list.file;
      // A language whose word list package is missing is left out of the build, and so here.
      if (!std::filesystem::exists(shipped)) continue;
      ++checked;
      directory.CopyGameFile(list.file);
      EXPECT_EQ(LoadAndCheck(list.file,
                             [&] {
                               for (const char* word : list.words) {
                                 EXPECT_TRUE(Word(word)) << list.file << " " << word;
                               }
                               for (const char* word : list.notWords) {
                                 EXPECT_FALSE(Word(word)) << list.file << " " << word;
                               }
                             }),
                0);
      std::filesystem::remove(directory / list.file);
    }
    return checked;
  }
};

// Every line of every shipped list is a word through the index, and each line with one byte
// changed, dropped or added is a word exactly when the list holds that string as a line too.
TEST_F(ShippedLexiconTest, IndexHoldsEveryLineAndNoNearMiss) {
  ForEachShipped([](const std::string& bytes) {
    const std::vector<std::string> lines = EntriesOf(bytes);
    const std::unordered_set<std::string> inList(lines.begin(), lines.end());
    const std::size_t opener = bytes.find('"');
    const std::string alphabet = bytes.substr(opener + 1, bytes.find('\r', opener) - opener - 1);
    int wrong = 0;
    auto expect = [&](const std::string& text, bool isLine) {
      CountedString<255> word;
      word.Assign(text);
      if (IsWord(TestLexicon, word) != isLine && ++wrong <= 5) {
        ADD_FAILURE() << Cp437ToUtf8(text) << (isLine ? " is" : " is not") << " a line";
      }
    };
    for (std::size_t i = 0; i < lines.size(); ++i) {
      const std::string& line = lines[i];
      expect(line, true);
      if (line.empty()) continue;
      std::string changed = line;
      changed[i % line.size()] = alphabet[i % alphabet.size()];
      std::string dropped = line;
      dropped.erase(i % line.size(), 1);
      const std::string added = line + alphabet[i % alphabet.size()];
      for (const std::string& near : {changed, dropped, added}) {
        expect(near, inList.count(near) != 0);
      }
    }
    EXPECT_EQ(wrong, 0);
  });
}

TEST_F(ShippedLexiconTest, HoldEverydayWordsInUpperCase) {
  const struct {
    ShippedWords list;
    const char* name;  // UTF-8
  } languages[] = {
      {{"TALENG.LEX", {"HOUSE", "WATER", "CAT", "GARDEN"}, {"house", "PARIS", "CAFÉ"}}, "English"},
      {{"TALDEU.LEX", {"HAUS", "STRAßE", "ÄPFEL", "GRÜN", "WASSER"}, {"STRASSE", "ADAC"}},
       "Deutsch"},
      {{"TALFRA.LEX", {"MAISON", "GARÇON", "EAU", "ECOLE"}, {"ÉCOLE", "GARCON"}}, "Français"},
      {{"TALESP.LEX", {"CASA", "NIÑO", "AGUA"}, {"NINO"}}, "Español"},
      {{"TALITA.LEX", {"CASA", "ACQUA", "PERCHE"}, {"ROMA"}}, "Italiano"},
      {{"TALNLD.LEX", {"HUIS", "WATER", "FIETS"}, {"huis"}}, "Nederlands"},
      {{"TALSVE.LEX", {"HUS", "VATTEN", "ÅR", "ÖGA"}, {"hus"}}, "Svenska"},
      {{"TALPOR.LEX", {"CASA", "AGUA", "CORAÇAO"}, {"ÁGUA"}}, "Português"},
  };
  std::vector<ShippedWords> lists;
  for (const auto& language : languages) {
    lists.push_back(language.list);
    const std::filesystem::path shipped =
        std::filesystem::path(TALMERO_GAME_DIR) / language.list.file;
    if (!std::filesystem::exists(shipped)) continue;
    std::string head(20, '\0');
    std::ifstream(shipped, std::ios::binary).read(head.data(), 20);
    EXPECT_EQ(head.substr(1, head.find('\r') - 1), Utf8ToCp437(language.name))
        << language.list.file;
  }
  if (CheckShipped(lists) == 0) GTEST_SKIP() << "no shipped lexicon was built";
}

// Common words of running text (manual pages, program messages, fortunes) that the lists built
// from the older sources, or cut to their shorter words, turned down; rare forms stay out.
TEST_F(ShippedLexiconTest, HoldTheCommonWordsOfRunningText) {
  const std::vector<ShippedWords> lists = {
      {"TALENG.LEX",
       {"FILENAME", "TIMEOUT", "REBOOT", "WILDCARD", "KEYPAD", "FOOTER", "CYAN", "RESIZE",
        "STANDALONE", "FALLBACK"},
       {}},
      {"TALDEU.LEX",
       {"TIEFPUNKT", "WEINPROBE", "SPIELHALLE", "ZUGZWANG", "WALDSTÜCK", "SEHHILFE",
        "LEHRSTUNDE", "ZEITREISE", "MAUSZEIGER", "MENÜLEISTE"},
       // names from the manual pages that the spelling dictionary does not accept
       {"PTRACE", "ERRNO", "EXECVE"}},
      {"TALFRA.LEX",
       {"REPERTOIRE", "TRADUCTION", "CARACTERES", "PARAMETRES", "DISPONIBLE", "NECESSAIRE",
        "CORRESPOND", "EXPRESSION", "UNIQUEMENT", "DEFINITION"},
       // passé simple and imparfait du subjonctif of rare verbs
       {"VANTILLEZ", "JERKERENT", "LAURAMES"}},
      {"TALESP.LEX",
       {"PUEDE", "TIENE", "HAY", "OPCIONES", "TODOS", "EXISTE", "ARCHIVOS", "DATOS", "HACE",
        "FUE", "NOMBRES", "PALABRAS"},
       {}},
      {"TALITA.LEX",
       {"CRONOLOGIA", "ASTRALE", "IMPOSTARE", "REVISIONE", "COLLAZIONE", "POLIZIOTTO",
        "DIRECTORY", "OUTPUT", "INPUT", "SERVER"},
       {}},
      {"TALNLD.LEX",
       {"RECHTSKLIK", "MIDDELKLIK", "SLUITKNOP", "HULPTEKST", "KLEURNAMEN", "TESTAFDRUK",
        "SERVERFOUT", "SCHALING", "TAALREGIO", "EMOJI"},
       // a part that the spelling dictionary allows only inside compounds
       {"GROEPS"}},
      {"TALSVE.LEX",
       {"FILNAMN", "SÖKVÄG", "SÖKVÄGEN", "SERVERN", "FILSYSTEM", "BLANKSTEG", "FILNAMNET",
        "INAKTIVERA", "NYCKELORD", "HEMSIDA"},
       // parts that the spelling dictionary allows only inside compounds
       {"GATU", "FLICK", "SKOL"}},
      {"TALPOR.LEX",
       {"IMPOSSIVEL", "CARACTERES", "INFORMAÇAO", "ARGUMENTOS", "ENCONTRADO", "VERDADEIRO",
        "BIBLIOTECA", "DISPONIVEL", "DIFERENTES", "NECESSARIO"},
       {}},
  };
  if (CheckShipped(lists) == 0) GTEST_SKIP() << "no shipped lexicon was built";
}

// The everyday forms that the cut of the older lists lost or their sources never held, ten or
// more a cause: irregular forms taken for base words of their own, plurals and adjectives read as
// rare verb forms, verbs ending like a verb with an attached pronoun, words written with œ, the
// passé simple of -er verbs, the vosotros and enclitic forms of common verbs, the inflections of
// headwords only hunspell brought in, compounds and definite forms that common text uses; and
// the names, their genitives and the dotless abbreviations that the lists let in.
TEST_F(ShippedLexiconTest, HoldTheEverydayFormsTheCutLost) {
  const std::vector<ShippedWords> lists = {
      {"TALPOR.LEX",
       {// irregular forms of their verbs, and everyday words no common source ranked
        "VOU", "SOMOS", "FUI", "DEU", "HOUVE", "FOMOS", "TIVE", "SOUBE", "QUIS", "TROUXE", "DEI",
        "TEREI", "AQUILO", "SEMANA", "OITO", "DOMINGO", "VINTE", "QUINZE", "JULHO", "AGOSTO",
        "VOSSO", "VOSSA",
        // adjectives in -áveis, -íveis: no vós imperfect
        "VARIAVEIS", "PROVAVEIS", "INCRIVEIS",
        // verbs whose infinitive has more than ten letters
        "REPRESENTA", "DESENVOLVE", "ESTABELECE"},
       {}},
      {"TALESP.LEX",
       {// plurals in -ares of nouns and adjectives in -ar
        "LUGARES", "MARES", "POPULARES", "MILITARES", "SOLARES", "HOGARES", "COLLARES", "PILARES",
        "ALTARES", "MILLARES", "BAZARES", "TITULARES", "CELULARES", "SINGULARES",
        // -ertir verbs, no pronoun te attached; a noun no rare verb stems
        "CONVIERTE", "ADVIERTE", "INVIERTE", "DIVIERTE", "ESPADA",
        // a long infinitive's forms
        "SELECCIONE", "SELECCIONA",
        // vosotros, plural imperatives and attached pronouns of common verbs
        "TENEIS", "MIRAD", "HACEIS", "SABEIS", "QUEREIS", "VENID", "TENED", "ESPERAD", "HACERLO",
        "DECIRLE", "VERLO", "DEJAME", "MIRALO", "LEVANTARLO", "SACARNOS", "TIRARLO"},
       // abbreviations written without their dot
       {"RDO", "SRES", "LIC", "SRA", "SRTA", "ADMON", "DPTO", "LDO", "GRAL", "ATTE", "AVDA",
        "DCHA"}},
      {"TALFRA.LEX",
       {// œ written oe
        "COEUR", "OEIL", "SOEUR", "NOEUD", "VOEU", "COEURS", "SOEURS", "NOEUDS", "VOEUX", "OEUVRE",
        "OEUF", "MOEURS", "MANOEUVRE",
        // the passé simple of common -er verbs
        "ENTRA", "TROUVA", "PARLA", "ARRIVA", "REGARDA", "DEMANDA", "PENSA", "TOMBA", "ALLA",
        "LEVA", "DONNA", "MONTRA", "JETA", "RESTA", "PASSA", "CHERCHA", "APPELA", "LAISSA",
        "MARCHA", "ECOUTA", "ENTRERENT", "PARLERENT", "TROUVERENT", "ARRIVERENT"},
       {}},
      {"TALDEU.LEX",
       // everyday nouns that are names elsewhere as well
       {"BACH", "HAMMER", "FRAUEN", "NAMEN", "NORDEN", "MITTE", "VORLAGE", "GABE", "ZORN",
        "KRABBEN", "SEPTEMBER", "JULI", "MILCH", "VIRUS", "PORTO", "JAVA"},
       // names, their genitives, and a place its people's name (Aachener) kept
       {"ANJA", "OLIVER", "RUBENS", "GOETHE", "KONRAD", "FRIEDRICH", "WOLFGANG", "MICHAEL",
        "CHRISTOPH", "KARL", "MARIE", "THOMAS", "ROBERT", "HEINZ", "WERNER", "TOBIAS", "GERHARD",
        "EBERHARD", "LOTHAR", "JÜRGEN", "MATTHIAS", "PAUL", "DAVID", "GOETHES", "PAULS", "KARLS",
        "LUTHERS", "KEPLERS", "MOZARTS", "LENINS", "VERONAS", "BERLINS", "HAMBURGS", "DRESDENS",
        "MÜNCHENS", "TORONTOS", "AACHEN", "AACHENS"}},
      {"TALITA.LEX",
       {// plurals and feminines of headwords only hunspell brought in
        "ICONE", "GRIGIA", "GRIGIE", "ELFI", "DIGITALI", "NEREIDI", "GRIFONI", "ANIMAZIONI",
        "DRAGONI", "EUROPEE", "CATACOMBE", "CALAMARI", "ESAGONI", "TURISTI", "MISSILI",
        "MAGNETI", "ANEDDOTI", "CHILOMETRI",
        // verb forms that witalian lacks
        "UCCIDI", "CHIUDIAMO", "PROTEGGERO", "ASSUMIAMO", "ATTENDONO", "MORIREMO", "RIDUCI",
        "DISATTIVA", "UCCIDEREMO", "PERMETTETE",
        // common verbs with a pronoun attached, and their shortened infinitives
        "SPOSTARLO", "PASSARCI", "LIBERARLI", "SOLLEVARLO", "NUOTARCI", "ACCENDERLO", "PORTAR",
        "TIRAR", "SENTIR"},
       // forms the affix table makes that no text writes and the analyser does not know
       {"NASCIMELI", "CEDETEMENE", "STIMARMISI", "DONARLECI", "ANDARGLISI"}},
      {"TALSVE.LEX",
       // definite, genitive and plural forms and compounds that common text uses
       {"OBJEKTETS", "STYRKOR", "ADRESSBOK", "SKÄRMDUMP", "SURFPLATTA", "CHATTEN", "ROUTERN",
        "SPARFILEN", "ZOOMNIVÅ", "SERVERNAMN", "FILSERVER", "PEKSKÄRMEN", "LISTVY", "MEJLADRESS",
        "SKRIPTET", "VÄNTELÄGET"},
       {}},
  };
  if (CheckShipped(lists) == 0) GTEST_SKIP() << "no shipped lexicon was built";
}
