#!/usr/bin/env python3
"""Writes assets/lang/Language.json, assets/catalog/sprites.json and assets/catalog/sounds.json from the shipped
tables and the keys the code names. Rerun after a table gains a key or an icon; hand edits to texts belong in TEXTS."""
import glob, json, os, re

ROOT = os.path.join(os.path.dirname(__file__), '..', 'assets')
COLUMNS = ['CnLanguage', 'EnLanguage', 'CtLanguage', 'German', 'French', 'Italian', 'Spanish', 'Portuguese',
           'Japanese', 'Korean']

# Texts of the keys the code names.
TEXTS = {
    'key_136': 'Not enough gold', 'key_zuanshibuzu': 'Not enough gems', 'key_zhanhunbuzu': 'Not enough soldier soul',
    'key_fuwnbuzu': 'Not enough runes', 'key_156': 'Not enough honor', 'key_128': 'Upgrade', 'key_10': 'Build',
    'key_free': 'Free', 'key_137': 'Max level', 'key_timeleft': 'Time left', 'key_140': 'Level', 'key_12': 'Unlock',
    'key_shuliang': 'Amount', 'key_kepaiqianrenshu': 'Soldiers ready to send', 'key_waiting': 'Waiting',
    'key_message': 'Message', 'key_jiangliad': 'Watch an advert for a reward', 'key_getfreegems': 'Free gems',
    'key_event1Name': 'Volunteer drive', 'key_event2Name': 'Grand contest', 'key_chanchushuliang': 'Output',
    'key_28': 'Confirm', 'key_11': 'Cancel', 'key_yigoumai': 'Purchased', 'key_timeout': 'Time is up',
    'key_signDay': 'Day {0}', 'key_rongliang': 'Capacity', 'key_restore2': 'Purchases restored', 'key_reach': 'Reached',
    'key_onlineincomeColor': '<color=#FFD800>{0}</color> income', 'key_notfindad': 'No advert available right now',
    'key_nextmax': 'Next maximum', 'key_nextLv': 'Next level', 'key_needbuild': 'Build {0} first',
    'key_minutes': '{0} minutes', 'key_min': 'min', 'key_liuliang': 'Visitors', 'key_hour': 'h',
    'key_event2Jingsai': 'Contest', 'key_event1Zhiyuan': 'Volunteers', 'key_done': 'Done', 'key_currmax': 'Current maximum',
    'key_checkin': 'Check in', 'key_breakeggtimes': 'Tries left', 'key_advancedrate': 'Advancement rate', 'key_6': 'Go',
    'key_45': 'Speed', 'key_44': 'Seats', 'key_41': 'Income', 'key_38': 'Service time', 'key_20': 'Collect',
    'key_162': 'Offline income', 'key_161': 'Double it', 'key_160': 'Collect', 'key_157': 'Not unlocked yet',
    'key_155': 'Runes from the fountain raise every bonus.', 'key_150': 'Upgrade classrooms to earn more gold.',
    'key_151': 'More seats serve more recruits at once.', 'key_152': 'Teachers raise the odds of passing a lesson.',
    'key_153': 'Honor opens new buildings.', 'key_154': 'Soldiers who advance fight better.',
    'key_145': 'Staff', 'key_141': 'Income per minute', 'key_134': 'Settings', 'key_133': 'Save', 'key_119': 'Shop',
    'key_supplement': 'Restock', 'key_speed': 'Speed up', 'key_shouyi': 'Earnings', 'key_onlineincome': 'Online income',
    'key_offlinetime': 'Offline time', 'key_offlineIncomeInfo': 'Your academy earned while you were away',
    'key_offline': 'Offline', 'key_notenoughtitme': 'Not enough time left', 'key_lingqu': 'Claim', 'key_kz': 'Expand',
    'key_kuozhao': 'Recruit more', 'key_jsxx': 'Training', 'key_event1Label3': 'Volunteers arrived',
    'key_43': 'Upgrade seats', 'key_42': 'Upgrade speed',
}
TALK = ['Left, right, left!', 'Almost got it.', 'One more drill.', 'Watch the form.', 'Again!',
        'I did it!', 'Passed!', 'That went well.', 'Top marks!', 'Easy.',
        'Missed again...', 'Not today.', 'I need more practice.', 'So close.', 'Failed...',
        'This line is too long.', 'I give up waiting.', 'Still waiting?', 'Too slow!', 'I am leaving.',
        'Promoted!', 'A new rank!', 'Stronger now.', 'Advanced!', 'Ready for battle.',
        'Not promoted...', 'Next time.', 'Rank denied.', 'Hmm.', 'Back to training.',
        'Oops.', 'That one slipped.', 'One bad try.', 'Ouch.', 'Let me retry.']


def tables():
    for f in sorted(glob.glob(os.path.join(ROOT, 'Datas', '**', '*.json'), recursive=True)):
        yield f, json.load(open(f, encoding='utf-8'))


def words(key):
    return re.sub(r'^key_', '', key).replace('_', ' ').capitalize()


def build_language():
    texts = {}
    order = []

    def put(key, text):
        text = text or words(key)
        if key not in texts:
            order.append(key)
        texts.setdefault(key, text)

    for k, v in TEXTS.items():
        put(k, v)
    for i, t in enumerate(TALK, 1):
        put('key_session_%d' % i, t)
    for f, rows in tables():
        for r in rows:
            name = str(r.get('Name', ''))
            for col, val in r.items():
                if isinstance(val, str) and val.startswith('key_'):
                    if f.endswith('AttributeRating.json') and col == 'NameKey':
                        continue  # names a soldier; the soldier table gives its text
                    if col in ('NameKey', 'NameID', 'SceneName', 'AttributeName'):
                        put(val, re.sub(r' (stage|star|lv)\s*\d+$', '', name) if col != 'AttributeName' else words(val[9:]))
                    elif col in ('Description', 'Describe', 'SceneDesc', 'ShotDescription', 'BuildLangKey'):
                        put(val, re.sub(r' (stage|star|lv)\s*\d+$', '', name) if name else words(val))
                    else:
                        put(val, name or words(val))
            if f.endswith('Teacher.json'):
                g = r['Group']
                put('key_teach%d_1' % g, 'Focus, recruits!')
                put('key_teach%d_2' % g, 'Good work, keep going.')
            if f.endswith('Solider.json'):
                put('key_tips_%d' % r['Group'], re.sub(r' star \d+$', '', name) + ' unlocked!')
    return [dict([('Key', k)] + [(c, texts[k]) for c in COLUMNS]) for k in order]


def build_sprites():
    fam = {k: [] for k in ['FacilitySprite', 'BuildSkillSprite', 'BuildIconSprite', 'AdvancedItemSprite',
                           'SoliderSprite', 'SoliderHeadSprite', 'SoliderTypeSprite', 'TeacherSprite',
                           'TeacherTypeSprite', 'RunesSprites', 'AdventureMonsters', 'PlayerCurrencySprites']}
    src = {'FacilityIcon': 'FacilitySprite', 'ResIcon': 'AdventureMonsters'}
    per_file = {'FuncBuilderAttributes.json': 'BuildSkillSprite', 'AdvancedModel.json': 'AdvancedItemSprite',
                'Teacher.json': 'TeacherSprite', 'Runes.json': 'RunesSprites'}

    def add(family, name, size=(96, 96)):
        if name and all(s['name'] != name for s in fam[family]):
            fam[family].append({'name': name, 'width': size[0], 'height': size[1]})

    for f, rows in tables():
        base = os.path.basename(f)
        for r in rows:
            for col, family in src.items():
                if col in r:
                    add(family, str(r[col]))
            if base in per_file and 'Icon' in r:
                add(per_file[base], str(r['Icon']))
                if base in ('FuncBuilderAttributes.json', 'Teacher.json', 'Runes.json'):
                    add(per_file[base], str(r['Icon']) + '_h')
            if base == 'Solider.json':
                add('SoliderSprite', str(r['Icon']))
                add('SoliderSprite', str(r['Icon']) + '_h')
                add('SoliderHeadSprite', str(r['HeadIcon']))
    for i, n in enumerate(['normal', 'classroom', 'levelup', 'battlefield', 'dormitory', 'dormitory_reg', 'dining',
                           'tavern', 'office', 'solider_soul', 'runes']):
        add('BuildIconSprite', 'buildicon_%d_%s' % (i, n), (64, 64))
    for i in range(5):
        add('SoliderTypeSprite', 'solidertype_%d' % i, (48, 48))
    for i in range(9):
        add('TeacherTypeSprite', 'teachertype_%d' % i, (48, 48))
    for n in ['currency_coins', 'currency_gems', 'currency_soul', 'currency_runes', 'currency_honor']:
        add('PlayerCurrencySprites', n, (48, 48))
    return fam


SOUNDS = [('advancedSucc', 2.1), ('Battle', 96.0), ('bgm', 128.0), ('bigGoblin_dead', 1.4), ('ClickBack', 0.3),
          ('clickbtn', 0.25), ('clickError', 0.4), ('Final', 3.2), ('firework', 2.6), ('flyweapon', 0.6),
          ('getcoins', 1.1), ('getgems', 1.2), ('Goblin_die', 0.9), ('openpage', 0.5), ('purchase', 1.5),
          ('soldier_die', 1.0), ('soldier_mass', 2.4), ('soldier_win', 2.8), ('talk1', 1.2), ('talk2', 1.1),
          ('talk3', 1.3), ('talk4', 1.0), ('talk5', 1.2), ('taskComplete', 1.6), ('ui_build_up', 1.8),
          ('ui_button_basic', 0.2), ('ui_button_Off', 0.3), ('ui_button_popup', 0.4), ('ui_card_play', 0.7),
          ('ui_chest_open', 1.5), ('ui_crystal', 1.0), ('ui_fuwenjingsui', 1.3), ('ui_get_chest', 1.4),
          ('ui_get_coins', 1.2), ('ui_get_gold', 1.0), ('ui_level_up', 1.7), ('ui_Monsterappears', 2.0),
          ('ui_new_role_obtain', 2.2), ('ui_new_specs', 1.5), ('ui_Newfacility', 1.6), ('ui_pay', 0.6),
          ('ui_rune', 1.1), ('ui_Unlockspecialitems', 1.9), ('ui_upgrades', 1.4), ('ui_war_spirit', 1.3),
          ('战士图鉴进阶', 2.5)]


def dump(path, value):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8') as out:
        json.dump(value, out, ensure_ascii=False, indent=1)
        out.write('\n')


dump(os.path.join(ROOT, 'lang', 'Language.json'), build_language())
dump(os.path.join(ROOT, 'catalog', 'sprites.json'), build_sprites())
dump(os.path.join(ROOT, 'catalog', 'sounds.json'),
     {'AudioClips': [{'name': n, 'length': l} for n, l in SOUNDS]})
