package org.plindor.host;

import java.util.ArrayList;
import java.util.List;
import java.util.regex.Matcher;
import java.util.regex.Pattern;

/** Fields of the sim's state lines, and the board's groups, for the tests that play. */
final class GameState {
  private GameState() {}

  static long frame(String state) {
    Matcher m = Pattern.compile("\"frame\":([0-9]+)").matcher(state);
    return m.find() ? Long.parseLong(m.group(1)) : -1;
  }

  static String withoutFrame(String state) {
    return state.replaceFirst("\"frame\":[0-9]+,", "");
  }

  static boolean shows(String state, int screen) {
    Matcher m = Pattern.compile("\"screens\":\\[([0-9,]*)\\]").matcher(state);
    if (!m.find()) return false;
    for (String s : m.group(1).split(",")) {
      if (s.equals(Integer.toString(screen))) return true;
    }
    return false;
  }

  static boolean settled(String state) {
    return state.contains("\"input\":true") && state.contains("\"moving\":false");
  }

  /** The board's rows, top first, a digit a candy and '.' for an empty cell. */
  static List<String> board(String state) {
    Matcher m = Pattern.compile("\"board\":\\[([^\\]]*)\\]").matcher(state);
    List<String> rows = new ArrayList<>();
    if (!m.find()) return rows;
    for (String row : m.group(1).split(",")) {
      if (row.length() > 2) rows.add(row.substring(1, row.length() - 1));
    }
    return rows;
  }

  /** The column and row of a cell of the largest group of two or more, or null. */
  static int[] largestGroup(List<String> rows) {
    int[] best = null;
    int most = 1;
    boolean[][] seen = new boolean[rows.size()][];
    for (int r = 0; r < rows.size(); ++r) seen[r] = new boolean[rows.get(r).length()];
    for (int r = 0; r < rows.size(); ++r) {
      for (int c = 0; c < rows.get(r).length(); ++c) {
        char colour = rows.get(r).charAt(c);
        if (seen[r][c] || colour < '1' || colour > '5') continue;
        int size = 0;
        List<int[]> open = new ArrayList<>(List.of(new int[] {c, r}));
        seen[r][c] = true;
        while (!open.isEmpty()) {
          int[] at = open.remove(open.size() - 1);
          ++size;
          for (int[] d : new int[][] {{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            int x = at[0] + d[0], y = at[1] + d[1];
            if (y < 0 || y >= rows.size() || x < 0 || x >= rows.get(y).length() || seen[y][x]) continue;
            if (rows.get(y).charAt(x) != colour) continue;
            seen[y][x] = true;
            open.add(new int[] {x, y});
          }
        }
        if (size > most) {
          most = size;
          best = new int[] {c, r};
        }
      }
    }
    return best;
  }
}
