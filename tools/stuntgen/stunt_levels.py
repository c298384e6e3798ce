"""The thirty stunt levels in compact form: one line of sections each, ridden along +Z.

  road L          flat deck, L metres
  step H L        an incline of L metres that lifts (or, negative, lowers) the deck by H
  kicker H G      a jump ramp H metres high, then a gap of G metres and a landing deck
  flip K H G      a kicker whose top holds a flip volume (K: 0 front, 1 back, 2 right, 3 left)
  tricks S H G    a kicker whose exit holds a rider-trick volume (S: the tricks "1234" it sets)
  loop R          a loop of radius R ridden on the path
  spiral R P N    a corkscrew of radius R, P metres per turn, N turns (bike only; quads ride under)
  halfpipe L      a deck between banked walls
  beam L W        a narrow beam, W metres wide
  sweeper L       a deck crossed by a block sliding from side to side
  drop L          a deck of tiles that fall away once ridden
  pit L           a sunken trough: falling in puts the bike back without a life
  fatal G         a gap over a pit that fails the level at once
  check           a checkpoint
Every level starts on a spawn deck and ends at its finish. Difficulty rises: longer gaps, higher
kickers, narrower beams, more moving parts and fewer checkpoints."""

LEVELS = [
    # 0-4: the first five, ridden by the autopilot too: kickers, a loop, a step, checkpoints often.
    "road 60 | kicker 1.2 6 | road 50 | check | kicker 1.6 8 | road 60",
    "road 60 | kicker 1.5 8 | road 50 | check | loop 7 | road 50 | kicker 1.5 8 | road 50",
    "road 60 | step 3 20 | road 40 | kicker 1.8 10 | road 50 | check | flip 1 2.0 10 | road 60",
    "road 60 | loop 8 | road 40 | check | kicker 2 12 | road 50 | halfpipe 60 | road 30",
    "road 60 | tricks 12 2 10 | road 50 | check | step -2 20 | road 30 | loop 8 | road 40 | kicker 2 12 | road 50",
    # 5-9: spirals, beams and the first props.
    "road 60 | spiral 6 30 1 | road 40 | check | beam 40 4 | road 40 | kicker 2 12 | road 50",
    "road 60 | kicker 2.2 14 | road 40 | check | sweeper 40 | road 30 | flip 0 2.2 12 | road 60",
    "road 60 | pit 20 | road 30 | loop 9 | road 40 | check | beam 50 3.5 | road 40 | tricks 34 2.2 12 | road 60",
    "road 60 | step 4 24 | road 30 | kicker 2.4 14 | road 40 | check | drop 40 | road 40 | spiral 7 34 1 | road 50",
    "road 60 | halfpipe 60 | road 30 | kicker 2.5 16 | road 40 | check | sweeper 50 | road 30 | loop 9 | road 50",
    # 10-19: longer gaps, narrower beams, direct fails.
    "road 60 | fatal 10 | road 40 | flip 2 2.5 14 | road 40 | check | beam 60 3 | road 40 | kicker 2.6 16 | road 60",
    "road 60 | spiral 7 30 2 | road 30 | check | drop 50 | road 30 | kicker 2.8 18 | road 60",
    "road 60 | loop 10 | road 30 | sweeper 50 | road 30 | check | pit 24 | road 30 | flip 3 2.6 14 | road 60",
    "road 60 | kicker 3 18 | road 40 | beam 60 2.8 | road 30 | check | fatal 12 | road 40 | loop 10 | road 50",
    "road 60 | step 5 26 | road 30 | tricks 1234 2.8 16 | road 40 | check | halfpipe 70 | road 30 | spiral 8 36 2 | road 50",
    "road 60 | drop 50 | road 30 | kicker 3 20 | road 40 | check | sweeper 60 | road 30 | flip 1 3 16 | road 60",
    "road 60 | beam 70 2.6 | road 30 | loop 11 | road 30 | check | fatal 14 | road 40 | kicker 3.2 20 | road 60",
    "road 60 | spiral 8 30 2 | road 30 | pit 26 | road 30 | check | drop 60 | road 30 | flip 0 3.2 18 | road 60",
    "road 60 | kicker 3.4 22 | road 40 | sweeper 60 | road 30 | check | beam 70 2.4 | road 30 | loop 11 | road 50",
    "road 60 | step 6 28 | road 30 | fatal 16 | road 40 | check | halfpipe 70 | road 30 | tricks 24 3.4 20 | road 60",
    # 20-29: everything at once, two checkpoints, the longest jumps.
    "road 60 | loop 12 | road 30 | kicker 3.5 22 | road 40 | check | drop 60 | road 30 | beam 80 2.4 | road 60",
    "road 60 | spiral 9 32 2 | road 30 | sweeper 70 | road 30 | check | fatal 18 | road 40 | flip 2 3.5 20 | road 60",
    "road 60 | beam 80 2.2 | road 30 | kicker 3.6 24 | road 40 | check | pit 30 | road 30 | loop 12 | road 50",
    "road 60 | drop 70 | road 30 | tricks 13 3.6 22 | road 40 | check | sweeper 70 | road 30 | spiral 9 34 2 | road 50",
    "road 60 | step 7 30 | road 30 | fatal 20 | road 40 | check | beam 80 2.2 | road 30 | flip 3 3.8 22 | road 60",
    "road 60 | loop 13 | road 30 | drop 70 | road 30 | check | kicker 4 26 | road 40 | sweeper 80 | road 60",
    "road 60 | kicker 4 26 | road 40 | beam 90 2 | road 30 | check | fatal 22 | road 40 | loop 13 | road 50",
    "road 60 | spiral 10 34 3 | road 30 | sweeper 80 | road 30 | check | drop 80 | road 30 | tricks 1234 4 26 | road 60",
    "road 60 | fatal 24 | road 40 | beam 100 2 | road 30 | check | loop 14 | road 30 | kicker 4.2 28 | road 60",
    "road 60 | step 8 32 | road 30 | flip 1 4.2 26 | road 40 | check | drop 80 | road 30 | sweeper 90 | road 30 | spiral 10 36 3 | road 60",
]


def parse(line):
    """The sections of one level line as (kind, [numbers or words])."""
    sections = []
    for part in line.split("|"):
        words = part.split()
        sections.append((words[0], words[1:]))
    return sections
