#!/usr/bin/env python3
"""Draws the sample services' pictures: plain shapes on soft colours, 240 x 240 SVG.

Run it again after changing a drawing; the services serve the .svg files beside it.
"""
import os

HERE = os.path.dirname(os.path.abspath(__file__))


def svg(body, bg):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="240" height="240" viewBox="0 0 240 240">'
            f'<rect width="240" height="240" rx="40" fill="{bg}"/>{body}</svg>\n')


def write(name, text):
    with open(os.path.join(HERE, name + '.svg'), 'w') as f:
        f.write(text)


# Blood-glucose stages: a coloured disc with a sign of the stage; grey when not current.
STAGES = {
    'stage1': ('#FF8A65', '<path d="M70 150 L120 90 L170 150" stroke="#fff" stroke-width="18" fill="none" stroke-linecap="round" stroke-linejoin="round"/>'),
    'stage2': ('#FFB74D', '<path d="M70 95 L120 150 L170 95" stroke="#fff" stroke-width="18" fill="none" stroke-linecap="round" stroke-linejoin="round"/>'),
    'stage3': ('#4DB6AC', '<path d="M65 120 H175" stroke="#fff" stroke-width="18" stroke-linecap="round"/>'),
    'stage4': ('#27CE99', '<path d="M120 60 C150 100 165 120 160 150 C155 180 85 180 80 150 C76 125 95 110 105 90 C110 110 120 115 128 110 C132 95 128 80 120 60 Z" fill="#fff"/>'),
    'stage5': ('#7E57C2', '<circle cx="120" cy="120" r="42" fill="none" stroke="#fff" stroke-width="16"/><circle cx="120" cy="120" r="12" fill="#fff"/>'),
}
for name, (colour, sign) in STAGES.items():
    write(name, '<svg xmlns="http://www.w3.org/2000/svg" width="240" height="240" viewBox="0 0 240 240">'
          f'<circle cx="120" cy="120" r="110" fill="{colour}"/>{sign}</svg>\n')
    write(name + '_off', '<svg xmlns="http://www.w3.org/2000/svg" width="240" height="240" viewBox="0 0 240 240">'
          f'<circle cx="120" cy="120" r="110" fill="#D5D9DE"/>{sign}</svg>\n')

# Foods: a plate or a bowl with the food drawn in a few shapes.
PLATE = '<ellipse cx="120" cy="128" rx="96" ry="86" fill="#fff"/><ellipse cx="120" cy="128" rx="72" ry="62" fill="#F4F1EA"/>'
BOWL = '<path d="M30 110 H210 C205 170 170 200 120 200 C70 200 35 170 30 110 Z" fill="#fff"/>'
FOODS = {
    'oats': ('#FFF3E0', BOWL + '<ellipse cx="120" cy="110" rx="88" ry="20" fill="#F1DDBF"/><circle cx="95" cy="106" r="6" fill="#C8A27A"/><circle cx="130" cy="112" r="6" fill="#C8A27A"/><circle cx="150" cy="104" r="6" fill="#C8A27A"/>'),
    'egg': ('#FFFDE7', PLATE + '<ellipse cx="120" cy="128" rx="46" ry="38" fill="#FFFFFF" stroke="#EEE" stroke-width="3"/><circle cx="120" cy="128" r="20" fill="#FFC107"/>'),
    'tomato': ('#FFEBEE', PLATE + '<circle cx="98" cy="120" r="22" fill="#E53935"/><circle cx="140" cy="116" r="20" fill="#EF5350"/><circle cx="120" cy="150" r="20" fill="#E53935"/><path d="M98 100 l4 -8 M140 98 l4 -8" stroke="#43A047" stroke-width="5"/>'),
    'rice': ('#F5F5F5', BOWL + '<ellipse cx="120" cy="108" rx="86" ry="30" fill="#FAFAFA" stroke="#E0E0E0" stroke-width="3"/><ellipse cx="120" cy="96" rx="50" ry="20" fill="#FFFFFF"/>'),
    'fish': ('#E3F2FD', PLATE + '<path d="M70 128 C95 95 145 95 165 128 C145 160 95 160 70 128 Z" fill="#64B5F6"/><path d="M165 128 L190 108 L190 148 Z" fill="#42A5F5"/><circle cx="92" cy="122" r="5" fill="#fff"/>'),
    'broccoli': ('#E8F5E9', PLATE + '<rect x="112" y="130" width="16" height="40" rx="6" fill="#81C784"/><circle cx="100" cy="118" r="24" fill="#388E3C"/><circle cx="140" cy="118" r="24" fill="#43A047"/><circle cx="120" cy="100" r="24" fill="#2E7D32"/>'),
    'salad': ('#F1F8E9', BOWL + '<circle cx="85" cy="104" r="22" fill="#8BC34A"/><circle cx="120" cy="96" r="24" fill="#7CB342"/><circle cx="156" cy="104" r="22" fill="#9CCC65"/><rect x="100" y="100" width="34" height="16" rx="5" fill="#FFE0B2"/><circle cx="150" cy="96" r="8" fill="#E53935"/>'),
    'sweetpotato': ('#F3E5F5', PLATE + '<ellipse cx="120" cy="128" rx="58" ry="30" fill="#8E24AA" transform="rotate(-20 120 128)"/><ellipse cx="106" cy="132" rx="20" ry="12" fill="#CE93D8" transform="rotate(-20 106 132)"/>'),
    'yogurt': ('#FCE4EC', '<path d="M80 80 H160 L150 190 H90 Z" fill="#fff"/><path d="M80 80 H160 L157 110 H83 Z" fill="#F8BBD0"/><rect x="74" y="66" width="92" height="16" rx="6" fill="#F48FB1"/>'),
    'milk': ('#E1F5FE', '<path d="M88 60 H152 L160 190 H80 Z" fill="#fff"/><path d="M84 120 H156 L160 190 H80 Z" fill="#B3E5FC"/>'),
    'bread': ('#FFF8E1', '<path d="M60 120 C60 80 180 80 180 120 V180 H60 Z" fill="#D7A86E"/><path d="M74 124 C74 96 166 96 166 124 V170 H74 Z" fill="#F6E0B5"/>'),
    'soy': ('#FFFDE7', '<path d="M88 60 H152 L160 190 H80 Z" fill="#fff"/><path d="M84 110 H156 L160 190 H80 Z" fill="#FFF59D"/><circle cx="120" cy="150" r="10" fill="#FBC02D"/>'),
    'chicken': ('#FBE9E7', BOWL + '<circle cx="90" cy="104" r="20" fill="#8BC34A"/><circle cx="150" cy="104" r="20" fill="#9CCC65"/><rect x="96" y="88" width="50" height="26" rx="10" fill="#FFCC80"/><path d="M104 94 l34 14" stroke="#E0A35C" stroke-width="4"/>'),
    'plate': ('#F5F6F8', PLATE + '<circle cx="104" cy="120" r="18" fill="#FFB74D"/><circle cx="140" cy="134" r="16" fill="#81C784"/>'),
}
for name, (bg, body) in FOODS.items():
    write('food_' + name, svg(body, bg))

# The three habit cards of a running plan.
write('habit_water', svg('<path d="M84 60 H156 L146 190 H94 Z" fill="#fff"/><path d="M88 110 H152 L146 190 H94 Z" fill="#4FC3F7"/>', '#E1F5FE'))
write('habit_sleep', svg('<path d="M150 60 A70 70 0 1 0 180 170 A56 56 0 1 1 150 60 Z" fill="#FFD54F"/><circle cx="70" cy="70" r="6" fill="#fff"/><circle cx="185" cy="90" r="5" fill="#fff"/>', '#5C6BC0'))
write('habit_walk', svg('<ellipse cx="95" cy="140" rx="24" ry="40" fill="#fff"/><ellipse cx="150" cy="100" rx="24" ry="40" fill="#fff"/><circle cx="95" cy="192" r="10" fill="#fff"/><circle cx="150" cy="152" r="10" fill="#fff"/>', '#66BB6A'))

# Plan pictures, wide banners: a clock for day plans, a week of bars for week plans.
def banner(body, bg):
    return ('<svg xmlns="http://www.w3.org/2000/svg" width="750" height="360" viewBox="0 0 750 360">'
            f'<rect width="750" height="360" fill="{bg}"/>'
            '<circle cx="90" cy="300" r="120" fill="#fff" opacity="0.35"/>'
            '<circle cx="690" cy="40" r="90" fill="#fff" opacity="0.35"/>'
            f'{body}</svg>\n')


write('plan_day', banner('<circle cx="375" cy="180" r="110" fill="#fff"/>'
                         '<path d="M375 180 L375 70 A110 110 0 0 1 485 180 Z" fill="#27CE99" opacity="0.35"/>'
                         '<path d="M375 180 V105 M375 180 L430 210" stroke="#27CE99" stroke-width="16" stroke-linecap="round"/>'
                         '<circle cx="375" cy="180" r="12" fill="#27CE99"/>', '#DDF7EE'))
week = '<rect x="215" y="70" width="320" height="230" rx="24" fill="#fff"/>'
for i in range(7):
    x = 240 + i * 42
    h = [150, 90, 150, 70, 150, 110, 150][i]
    week += f'<rect x="{x}" y="{280 - h}" width="22" height="{h}" rx="8" fill="#FFAD53"/>'
write('plan_week', banner(week, '#FFF3E0'))

# The week pictures of the week plans: Monday to Sunday, the low-energy days short and orange,
# the other days tall and green.
WEEKS = {'week_18': (1, 4), 'week_20': (2,), 'week_21': (0, 2, 4), 'week_22': (0, 2, 4, 6)}
for name, low in WEEKS.items():
    body = '<rect x="95" y="50" width="560" height="260" rx="28" fill="#fff"/>'
    for day in range(7):
        x = 135 + day * 72
        h, colour = (70, '#FFAD53') if day in low else (190, '#27CE99')
        body += f'<rect x="{x}" y="{280 - h}" width="40" height="{h}" rx="12" fill="{colour}"/>'
    write(name, banner(body, '#F1FAF6'))

# The expert's portrait: a plain figure.
write('expert', svg('<circle cx="120" cy="96" r="40" fill="#FFE0B2"/><path d="M52 210 C56 150 184 150 188 210 Z" fill="#27CE99"/><path d="M80 90 C80 50 160 50 160 90 C150 70 92 70 80 90 Z" fill="#5D4037"/>', '#E0F2F1'))

# Moods: faces.
FACES = {
    'mood1': ('#FFD54F', '<path d="M80 135 Q120 175 160 135" stroke="#5D4037" stroke-width="10" fill="none" stroke-linecap="round"/>'),
    'mood2': ('#AED581', '<path d="M84 145 H156" stroke="#5D4037" stroke-width="10" stroke-linecap="round"/>'),
    'mood3': ('#B0BEC5', '<path d="M84 150 Q120 140 156 150" stroke="#5D4037" stroke-width="10" fill="none" stroke-linecap="round"/><path d="M78 98 h24 M138 98 h24" stroke="#5D4037" stroke-width="8" stroke-linecap="round"/>'),
    'mood4': ('#FFB74D', '<path d="M84 150 q12 -12 24 0 q12 12 24 0 q12 -12 24 0" stroke="#5D4037" stroke-width="8" fill="none" stroke-linecap="round"/>'),
    'mood5': ('#90CAF9', '<path d="M80 160 Q120 120 160 160" stroke="#5D4037" stroke-width="10" fill="none" stroke-linecap="round"/><path d="M150 110 q6 14 0 20 q-6 -6 0 -20" fill="#1E88E5"/>'),
}
for name, (colour, mouth) in FACES.items():
    eyes = '' if name == 'mood3' else '<circle cx="90" cy="100" r="10" fill="#5D4037"/><circle cx="150" cy="100" r="10" fill="#5D4037"/>'
    write(name, '<svg xmlns="http://www.w3.org/2000/svg" width="240" height="240" viewBox="0 0 240 240">'
          f'<circle cx="120" cy="120" r="110" fill="{colour}"/>{eyes}{mouth}</svg>\n')
