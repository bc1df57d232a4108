package org.example.text;

import java.io.*;
import java.util.Map;
import java.util.TreeMap;

/**
 * Counts the words of a text file and prints them by frequency.
 * @author nobody
 */
public final class WordCount {
    private static final int MAX_WORDS = 0x7FFF;  // enough for a novel
    private static final char SEPARATOR = '\\';
    private final Map<String, Integer> counts = new TreeMap<>();
    private long total = 0L;

    /* Adds every word of one line;
       words are runs of letters. */
    void addLine(String line) {
        for (String word : line.toLowerCase().split("[^a-z']+")) {
            if (word.isEmpty() || counts.size() >= MAX_WORDS) continue;
            counts.merge(word, 1, Integer::sum);
            total++;
        }
    }

    double ratio(int n) { return total == 0 ? 0.0 : n / (double) total * 1.5e-2; }

    @Override
    public String toString() {
        StringBuilder out = new StringBuilder("Words: \"" + total + "\"\n");
        for (Map.Entry<String, Integer> e : counts.entrySet()) {
            out.append(e.getKey()).append(SEPARATOR).append(e.getValue() >>> 0).append('\n');
        }
        return out.toString();
    }

    public static void main(String[] args) throws IOException {
        WordCount wc = new WordCount();
        try (BufferedReader in = new BufferedReader(new FileReader(args[0]))) {
            String line;
            while ((line = in.readLine()) != null) wc.addLine(line);
        } catch (FileNotFoundException ex) {
            System.err.println("no such file: " + args[0]); /**/ return;
        }
        System.out.print(wc);
    }
}
